#pragma once
// ContainerPanel is a panel that holds panels: at its first start it registers its direct children's
// panels with the panel manager (in child order) and opens its default children; every later opening
// opens them again. A container that starts inactive is first started only after its first Open has
// returned, so that first time only Init can open the children. MainPanel (the hub) and GamePanel
// (the run screen) are the two.

#include <vector>

#include "data/Define.h"
#include "ui/PanelBase.h"

class ContainerPanel : public PanelBase {
public:
    void Init() override;
    void Open() override;

protected:
    explicit ContainerPanel(std::vector<Define::PanelName> defaults) : defaults_(std::move(defaults)) {}

private:
    void OpenDefaults();
    std::vector<Define::PanelName> defaults_;
};
