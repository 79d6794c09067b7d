/*
 * Registers Mask as a component; the class adds no members.
 */
#include "platform/widgets/Mask.h"

#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(Mask)
