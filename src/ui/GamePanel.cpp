/*
 * Enters GamePanel in the component registry; its behaviour comes from ContainerPanel.
 */
#include "ui/GamePanel.h"

#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(GamePanel)
