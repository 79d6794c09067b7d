#pragma once
// MainPanel is the hub: the container of the screens between runs. It registers its child panels
// and opens the top bar and then the tab bar whenever it opens.

#include "ui/ContainerPanel.h"

class MainPanel : public ContainerPanel {
public:
    MainPanel() : ContainerPanel({Define::PanelName::TopPanel, Define::PanelName::BottomPanel}) {}
};
