#pragma once
// BottomPanel is the hub's tab bar: it switches the hub's main area between the five tab screens
// (equipment, talents, chapters, achievements, shop). Its tab buttons are its direct children,
// named "<tab>_<state>_btn": the tab ("hero", "talent", "level", "achievement", "shop") and the
// state ("normal" for an unselected tab, "press" for the look of the selected one). The selected
// tab shows its press button, every other tab its normal button, laid out in a row. Every opening of
// the hub selects the chapter tab. Its layout is res/UI/BottomPanel; the layout field "first_x" is
// where the row's first button sits.

#include <string>

#include "data/Define.h"
#include "platform/scene/Ref.h"
#include "platform/util/OrderedMap.h"
#include "ui/ButtonHooks.h"
#include "ui/PanelBase.h"

class BottomPanel : public PanelBase {
public:
    void Load(const JsonValue& fields) override;
    void Init() override;
    void Open() override;
    void RemoveListener() override;

    void OnClickListener(const std::string& btn_name);
    // Lays the shown buttons out in a row from first_x, 20 units apart, each keeping its height.
    void FlushButtonPos();
    // The screen of a tab word; false for a word that names none.
    static bool TabPanel(const std::string& tab, Define::PanelName& panel);

    OrderedMap<std::string, Ref<GameObject>> button_list;
    Define::PanelName current_panel = Define::PanelName::LoginPanel;
    float first_x = -178;

private:
    ButtonHooks hooks_;
};
