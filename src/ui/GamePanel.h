#pragma once
// GamePanel is the run screen: the container of the screens of a run. It registers its child panels
// and opens the in-run display whenever it opens.

#include "ui/ContainerPanel.h"

class GamePanel : public ContainerPanel {
public:
    GamePanel() : ContainerPanel({Define::PanelName::PlayingPanel}) {}
};
