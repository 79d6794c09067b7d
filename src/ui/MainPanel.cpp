/*
 * Registers the hub component; its behaviour is inherited from ContainerPanel.
 */
#include "ui/MainPanel.h"

#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(MainPanel)
