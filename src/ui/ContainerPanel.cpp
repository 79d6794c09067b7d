/*
 * Init hands the direct children's panels to UIMainManager before OpenDefaults asks for the
 * default ones by name. Later openings only repeat OpenDefaults.
 */
#include "ui/ContainerPanel.h"

#include "platform/scene/GameObject.h"
#include "ui/UIMainManager.h"

void ContainerPanel::Init() {
    PanelBase::Init();
    UIMainManager* ui = UIMainManager::Instance();
    if (!ui) return;
    for (GameObject* child : gameObject()->children()) ui->AddPanel(child->GetComponent<PanelBase>());
    OpenDefaults();
}

void ContainerPanel::Open() {
    PanelBase::Open();
    OpenDefaults();
}

void ContainerPanel::OpenDefaults() {
    if (UIMainManager* ui = UIMainManager::Instance())
        for (Define::PanelName name : defaults_) ui->OpenPanel(name);
}
