/*
 * Registers the "drop" and "focus" commands and the "hud" query. Each handler takes the parsed
 * request and an answer writer; it returns an empty string on success, or the error text. The
 * handlers keep no state of their own and look up the managers and panels afresh on each call, so
 * they can be called before, during or after a run. "drop" and "focus" act on the run, while "hud"
 * only reads what the in-run panel holds.
 */
#include "app/RunScreensAutomation.h"

#include "app/Automation.h"
#include "battle/BoxManager.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "run/HeroManager.h"
#include "ui/PauseTriggers.h"
#include "ui/EdgeArrows.h"
#include "ui/PlayingPanel.h"
#include "ui/UIMainManager.h"

namespace {
// The drop text is checked before the run is looked up, so a malformed text gets its own reason
// even when no run is on. The offsets default to dx 0 and dz 4: with the hero at x 2, z 5, a
// request without offsets places the drop at x 2, z 9, and those two numbers are the answer.
std::string Drop(const JsonValue& c, JsonWriter& a) {
    if (!c.Get("drop").IsString()) return "drop needs \"drop\" (a drop text such as \"10007;3\")";
    if (std::string why = BoxManager::CheckDrop(c.Get("drop").AsStringView()); !why.empty()) return "drop: " + why;
    BoxManager* boxes = BoxManager::Instance();
    HeroManager* heroes = HeroManager::Instance();
    GameObject* hero = heroes ? heroes->GetCurrentHero() : nullptr;
    if (!boxes || !hero) return "no run to drop into";
    // Beside the hero, a few steps up the screen, where a player walks into it.
    const Vector3 at = hero->transform()->position() + Vector3(c.Get("dx").AsFloat(0), 0, c.Get("dz").AsFloat(4));
    boxes->CreateDrop(c.Get("drop").AsString(), at);
    a.Key("x").Float(at.x).Key("z").Float(at.z);
    return "";
}

// A missing panel or missing triggers still count as success, so an empty result does not prove
// that anything reacted to the change of focus.
std::string Focus(const JsonValue& c, JsonWriter&) {
    if (!c.Get("focused").IsBool()) return "focus needs \"focused\":true or false";
    UIMainManager* ui = UIMainManager::Instance();
    PanelBase* run = ui ? ui->GetPanel(Define::PanelName::GamePanel) : nullptr;
    auto* triggers = run ? run->GetComponent<PauseTriggers>() : nullptr;
    if (triggers) triggers->OnFocusChanged(c.Get("focused").AsBool());
    return "";
}

// A null or hidden object writes only "shown": false. Position, size and scale follow only for a
// shown object with a RectTransform, so a reader has to test "shown" before using them.
void WriteWidget(JsonWriter& a, const char* key, GameObject* g) {
    a.Key(key).StartObject();
    const bool shown = g && g->activeInHierarchy();
    a.Key("shown").Bool(shown);
    if (shown)
        if (auto* rt = g->GetComponent<RectTransform>()) {
            const Vector2 p = rt->localPosition();
            a.Key("x").Float(p.x).Key("y").Float(p.y).Key("size").Float(rt->sizeDelta.x);
            a.Key("scale").Float(g->transform()->localScale().x);
        }
    a.EndObject();
}

std::string Hud(const JsonValue&, JsonWriter& a) {
    UIMainManager* ui = UIMainManager::Instance();
    // The cast also yields null when there is no interface yet, so both cases end in the same
    // error. A hidden panel is still read in full, with "shown" false.
    auto* hud = ui ? dynamic_cast<PlayingPanel*>(ui->GetPanel(Define::PanelName::PlayingPanel)) : nullptr;
    if (!hud) return "no in-run display";
    a.Key("shown").Bool(hud->gameObject()->activeInHierarchy());
    // Hearts left to right: "full", "half" or "lost".
    a.Key("hearts").StartArray();
    for (const auto& r : hud->red_heart_list)
        if (UiImage* h = r.Get()) {
            // The sprite decides before the fill does: "xd" with fill 0.5 reads "half", while
            // another sprite or none reads "lost" whatever its fill. Empty references are skipped,
            // so the array can be shorter than the list.
            const bool full = h->sprite() && h->sprite()->name == "xd";
            a.String(!full ? "lost" : h->fillAmount < 1 ? "half" : "full");
        }
    a.EndArray();
    auto text = [](const Ref<Text>& t) { return t ? t.Get()->text() : std::string(); };
    a.Key("level").String(text(hud->level_txt));
    a.Key("clock").String(text(hud->game_time_txt));
    a.Key("magazine").String(text(hud->bullet_num_txt));
    a.Key("exp").Float(hud->exp_slider ? hud->exp_slider.Get()->value() : 0);
    WriteWidget(a, "joystick", hud->GetTransform("controls/joystick"));
    WriteWidget(a, "knob", hud->GetTransform("controls/joystick/knob"));
    WriteWidget(a, "shoot", hud->GetTransform("controls/shoot"));
    // The edge markers of off-screen bosses and boxes: kind, direction (0 right, anticlockwise in
    // eighths) and the marker's middle in canvas units from the display's middle.
    a.Key("arrows").StartArray();
    if (GameObject* g = hud->GetTransform("edge_arrows"))
        if (auto* arrows = g->GetComponent<EdgeArrows>()) {
            const auto* panel = hud->gameObject()->GetComponent<RectTransform>();
            // Without a RectTransform on the panel the middle is zero, and the markers' positions
            // are then written unshifted.
            const Vector2 middle = panel ? panel->worldRect().center() : Vector2(0);
            for (const auto& s : arrows->shown()) {
                a.StartObject();
                a.Key("kind").String(s.boss ? "boss" : "box");
                a.Key("direction").Int(s.marker.direction);
                a.Key("x").Float(s.marker.at.x - middle.x).Key("y").Float(s.marker.at.y - middle.y);
                a.EndObject();
            }
        }
    a.EndArray();
    return "";
}
}  // namespace

void RunScreensAutomation::Install(Automation& automation) {
    automation.AddCommand("drop", Drop);
    automation.AddCommand("focus", Focus);
    automation.AddQuery("hud", Hud);
}
