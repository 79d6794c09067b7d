#include "ui/ShowBox.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Text.h"

REGISTER_COMPONENT(ShowBox)

void ShowBox::Awake() {
    instance = this;
    show_box = gameObject()->Find("show_box");
    if (GameObject* t = gameObject()->Find("show_box/Text")) msg = t->GetComponent<Text>();
    if (GameObject* box = show_box.Get()) box->SetActive(false);
}

void ShowBox::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ShowBox::SetShowBox(const std::string& text) { SetShowBox(text, 1); }

void ShowBox::SetShowBox(const std::string& text, float time) {
    if (is_show) return;
    if (GameObject* box = show_box.Get()) box->SetActive(true);
    is_show = true;
    if (Text* label = msg.Get()) label->SetText(text);
    show_time = time;
    StartRoutine(HideBox());
}

Routine ShowBox::HideBox() {
    co_await WaitForSeconds(show_time);
    if (GameObject* box = show_box.Get()) box->SetActive(false);
    is_show = false;
}
