// The advert front asking the panel manager for a screen itself instead of through the event hub.
#include "services/AdManager.h"
#include "data/GlobalAction.h"
#include "ui/PanelBase.h"
