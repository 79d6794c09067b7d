/*
 * Registers the row layout; its arranging is inherited from LinearLayoutGroup.
 */
#include "platform/widgets/HorizontalLayoutGroup.h"

#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(HorizontalLayoutGroup)
