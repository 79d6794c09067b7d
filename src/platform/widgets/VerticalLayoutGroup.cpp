/*
 * Registers VerticalLayoutGroup as a component; LinearLayoutGroup does the layout work.
 */
#include "platform/widgets/VerticalLayoutGroup.h"

#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(VerticalLayoutGroup)
