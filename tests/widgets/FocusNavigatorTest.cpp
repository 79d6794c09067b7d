// The pad and keyboard focus: where it lands and goes, that only what a tap would reach can hold it
// (a dialog keeps it to itself), what A, the back key and the stick do, and that a pointer hides it.

#include "WidgetFixture.h"

#include "../input/InputEvents.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UiMesh.h"

namespace {
std::string Btn(const std::string& name, float x, float y, const std::string& fields = "") {
    return Box(name, 120, 80, x, y, R"({"type":"Image"},{"type":"Button")" + fields + "}");
}

class FocusTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // a b
        // c d     and a button that is off for the focus, one that cannot be used.
        screen_ = Build(Box("screen", 720, 1280, 0, 0, R"({"type":"Image","color":"#202020"})",
                            Btn("a", -150, 200) + "," + Btn("b", 150, 200) + "," + Btn("c", -150, 0) + "," +
                                Btn("d", 150, 0) + "," + Btn("hud", 300, 500, R"(,"navigation":false)") + "," +
                                Btn("off", 0, -300, R"(,"interactable":false)") + "," +
                                Btn("close", 0, -450, R"(,"cancel":true)")));
        for (const char* n : {"a", "b", "c", "d", "close"})
            screen_->Find(n)->GetComponent<Button>()->onClick.Subscribe([this, n] { clicks_.push_back(n); });
        ui_->UpdateLayout();
    }
    FocusNavigator& nav() { return events_->focus(); }
    std::string Focused() {
        Selectable* s = nav().focused();
        return s && nav().visible() ? s->gameObject()->name() : "";
    }
    // A dialog over the whole screen: a dimming layer that takes taps, and two buttons.
    GameObject* OpenDialog() {
        GameObject* d = Build(Box("dialog", 720, 1280, 0, 0, R"({"type":"Image","color":"#00000080"})",
                                  Btn("ok", -100, 0, R"(,"focusFirst":true)") + "," + Btn("cancel", 100, 0, R"(,"cancel":true)")));
        d->Find("ok")->GetComponent<Button>()->onClick.Subscribe([this] { clicks_.push_back("ok"); });
        d->Find("cancel")->GetComponent<Button>()->onClick.Subscribe([this, d] {
            clicks_.push_back("cancel");
            d->SetActive(false);
        });
        ui_->UpdateLayout();
        return d;
    }
    void Feed(const SDL_Event& e) { Input::HandleEvent(e); }
    // One frame with the events given arriving at its start, as the window polls them.
    void Frame(std::initializer_list<SDL_Event> events = {}) {
        Input::BeginFrame();
        for (const SDL_Event& e : events) Input::HandleEvent(e);
        world_->Tick(1.0 / 60.0);
    }

    GameObject* screen_ = nullptr;
    std::vector<std::string> clicks_;
};
}  // namespace

TEST_F(FocusTest, TheFirstPressShowsTheFocusInReadingOrderThenItMovesToTheNearestControlThatWay) {
    using D = FocusNavigator::Direction;
    EXPECT_EQ(Focused(), "");
    // The control kept off the focus and the unusable one are never among the candidates.
    std::vector<std::string> order;
    for (Selectable* s : nav().Candidates()) order.push_back(s->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d", "close"}));
    // Nor is a button nobody listens to: pressing it would do nothing.
    Build(Btn("idle", 0, 400));
    ui_->UpdateLayout();
    EXPECT_EQ(nav().Candidates().size(), 5u);

    EXPECT_TRUE(nav().Move(D::Down));
    EXPECT_EQ(Focused(), "a");  // shown, not moved
    struct Step {
        D d;
        const char* lands;
        bool moved;
    };
    const Step steps[] = {{D::Right, "b", true}, {D::Down, "d", true}, {D::Left, "c", true}, {D::Up, "a", true},
                          {D::Up, "a", false},   {D::Left, "a", false}, {D::Down, "c", true}, {D::Down, "close", true},
                          // from the bottom button, right: d lies right but much more above than aside
                          {D::Right, "close", false}};
    for (const Step& s : steps) {
        EXPECT_EQ(nav().Move(s.d), s.moved) << s.lands;
        EXPECT_EQ(Focused(), s.lands);
    }
    EXPECT_TRUE(nav().Next());  // from the last, round to the first
    EXPECT_EQ(Focused(), "a");
    EXPECT_TRUE(nav().Next(true));
    EXPECT_EQ(Focused(), "close");
    EXPECT_TRUE(nav().Submit());
    EXPECT_EQ(clicks_, (std::vector<std::string>{"close"}));
}

TEST_F(FocusTest, ADialogKeepsTheFocusToItselfAndTheBackKeyPressesItsCancelNotTheScreens) {
    nav().Move(FocusNavigator::Direction::Down);
    nav().Move(FocusNavigator::Direction::Down);
    EXPECT_EQ(Focused(), "c");
    GameObject* dialog = OpenDialog();
    std::vector<std::string> order;
    for (Selectable* s : nav().Candidates()) order.push_back(s->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"ok", "cancel"}));
    // The button below is covered now: the next frame puts the focus on the dialog's first choice.
    Frame();
    EXPECT_EQ(Focused(), "ok");
    EXPECT_FALSE(nav().Move(FocusNavigator::Direction::Up));  // nothing of the screen below
    EXPECT_TRUE(nav().PressCancel());
    EXPECT_EQ(clicks_, (std::vector<std::string>{"cancel"}));
    EXPECT_FALSE(dialog->activeSelf());
    Frame();
    EXPECT_EQ(Focused(), "c");  // back on the control the dialog covered
    // With the dialog gone the screen's own way back is the one pressed.
    EXPECT_TRUE(nav().PressCancel());
    EXPECT_EQ(clicks_.back(), "close");
    screen_->Find("close")->SetActive(false);
    EXPECT_FALSE(nav().PressCancel());
}

TEST_F(FocusTest, ThePadMovesAndPressesTheMouseHidesTheFocusAndAHeldStickRepeats) {
    const SDL_JoystickID pad = 3;
    Frame({ev::PadButton(pad, SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_EQ(Focused(), "a");  // the first press only shows the focus
    EXPECT_TRUE(clicks_.empty());
    Frame({ev::PadButton(pad, SDL_CONTROLLER_BUTTON_A, false), ev::PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)});
    EXPECT_EQ(Focused(), "b");
    Frame();  // held, not yet repeating
    EXPECT_EQ(Focused(), "b");
    Frame({ev::PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false), ev::PadButton(pad, SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"b"}));
    Frame({ev::PadButton(pad, SDL_CONTROLLER_BUTTON_A, false)});

    // The stick held down: one step at once, the next after the repeat delay, then more often.
    Frame({ev::PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 30000)});
    EXPECT_EQ(Focused(), "d");
    const int delay_frames = static_cast<int>(FocusNavigator::kRepeatDelay * 60) - 2;
    for (int i = 0; i < delay_frames; ++i) Frame();
    EXPECT_EQ(Focused(), "d");
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(Focused(), "close");
    // A stick barely off the middle is no direction.
    Frame({ev::PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 8000)});
    Frame({ev::PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -30000)});
    EXPECT_EQ(Focused(), "c");

    // The mouse: the focus hides, and the next press of the pad shows it again from the top.
    Frame({ev::PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0)});
    Frame({ev::MouseButton(true, 10, 10)});
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(ui_->focusFrame(), nullptr);
    Frame({ev::MouseButton(false, 10, 10), ev::PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true)});
    EXPECT_EQ(Focused(), "a");
    EXPECT_EQ(ui_->focusFrame(), screen_->Find("a")->GetComponent<RectTransform>());
}

TEST_F(FocusTest, TheKeyboardMovesWithArrowsAndTabAndPressesWithReturn) {
    Frame({ev::Key(SDL_SCANCODE_TAB, true)});
    EXPECT_EQ(Focused(), "a");
    Frame({ev::Key(SDL_SCANCODE_TAB, false), ev::Key(SDL_SCANCODE_TAB, true)});
    EXPECT_EQ(Focused(), "b");
    Frame({ev::Key(SDL_SCANCODE_TAB, false), ev::Key(SDL_SCANCODE_DOWN, true)});
    EXPECT_EQ(Focused(), "d");
    Frame({ev::Key(SDL_SCANCODE_DOWN, false), ev::Key(SDL_SCANCODE_RETURN, true)});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"d"}));
}

TEST_F(FocusTest, ASliderStepsSidewaysAToggleFlipsAndFocusFirstWinsTheLanding) {
    screen_->SetActive(false);
    GameObject* panel = Build(Box("settings", 720, 1280, 0, 0, R"({"type":"Image"})",
                                  Box("volume", 300, 40, 0, 100, R"({"type":"Image"},{"type":"Slider","max":100,"value":50,"wholeNumbers":true})") +
                                      "," + Box("mute", 120, 60, 0, -100, R"({"type":"Image"},{"type":"Toggle","isOn":true,"focusFirst":true})")));
    ui_->UpdateLayout();
    auto* volume = panel->Find("volume")->GetComponent<Slider>();
    auto* mute = panel->Find("mute")->GetComponent<Toggle>();
    const SDL_JoystickID pad = 1;
    Frame({ev::PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true)});
    EXPECT_EQ(Focused(), "mute");  // marked to take the focus first, though lower on the screen
    Frame({ev::PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, false), ev::PadButton(pad, SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_FALSE(mute->isOn());
    Frame({ev::PadButton(pad, SDL_CONTROLLER_BUTTON_A, false), ev::PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true)});
    EXPECT_EQ(Focused(), "volume");
    std::vector<float> heard;
    volume->onValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    Frame({ev::PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, false), ev::PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)});
    Frame({ev::PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false), ev::PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)});
    Frame({ev::PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false)});
    Frame({ev::PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)});
    EXPECT_EQ(heard, (std::vector<float>{60, 50, 40}));
    EXPECT_EQ(Focused(), "volume");  // sideways stays on the slider
    volume->SetValue(95);
    volume->Step(1);
    EXPECT_EQ(volume->value(), 100);  // never past its end
}

TEST_F(FocusTest, ControlsScrolledOutOfTheirViewAreReachedAndTheViewScrollsToThem) {
    screen_->SetActive(false);
    std::string rows;
    for (int i = 0; i < 8; ++i) rows += (i ? "," : "") + Box("row" + std::to_string(i), 200, 100, 0, 0, R"({"type":"Image"},{"type":"Button"})");
    GameObject* list = Build(Box("list", 300, 300, 0, 0, R"({"type":"Image"},{"type":"Mask"},{"type":"ScrollRect","content":"content"})",
                                 R"({"name":"content","components":[{"type":"RectTransform","anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"size":[300,800]},{"type":"VerticalLayoutGroup"}],"children":[)" +
                                     rows + "]}"));
    for (GameObject* row : list->Find("content")->children()) row->GetComponent<Button>()->onClick.Subscribe([] {});
    ui_->UpdateLayout();
    auto* content = list->Find("content")->GetComponent<RectTransform>();
    EXPECT_EQ(nav().Candidates().size(), 8u);
    nav().Move(FocusNavigator::Direction::Down);
    for (int i = 0; i < 5; ++i) {
        nav().Move(FocusNavigator::Direction::Down);
        ui_->UpdateLayout();
    }
    EXPECT_EQ(Focused(), "row5");
    // Row 5 spans 500..600 below the top: the content moved up until its bottom edge shows.
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1);
    const UiRect row = list->Find("content/row5")->GetComponent<RectTransform>()->worldRect();
    const UiRect view = list->GetComponent<RectTransform>()->worldRect();
    EXPECT_GE(row.y, view.y - 0.5f);
    EXPECT_LE(row.yMax(), view.yMax() + 0.5f);

    // A panel laid over the lower half of the view (the level-up's detail under its row of skills):
    // what shows above it can still take the focus, what lies under it cannot.
    content->SetAnchoredPosition({0, 0});
    Build(Box("detail", 300, 160, 0, -70, R"({"type":"Image"})"));
    ui_->UpdateLayout();
    std::vector<std::string> reachable;
    for (Selectable* s : nav().Candidates()) reachable.push_back(s->gameObject()->name());
    EXPECT_EQ(reachable, (std::vector<std::string>{"row0"})) << "row 1 has its middle under the panel, the rows below the view their nearest edge";
}

TEST_F(FocusTest, TheFrameIsDrawnOverEverythingOnlyWhileTheFocusShows) {
    UiMesh hidden, shown;
    ui_->BuildMesh(hidden);
    nav().Move(FocusNavigator::Direction::Down);
    ui_->BuildMesh(shown);
    // Two rings of four bars each, after every widget's own quads.
    ASSERT_EQ(shown.quadCount(), hidden.quadCount() + 8);
    const UiVertex& last = shown.vertices().back();
    const Vector2 a = ui_->CanvasToPixels(screen_->Find("a")->GetComponent<RectTransform>()->worldRect().center());
    EXPECT_NEAR(last.y, a.y, 60);  // a bar of the frame around a
    nav().Hide();
    UiMesh again;
    ui_->BuildMesh(again);
    EXPECT_EQ(again.quadCount(), hidden.quadCount());
}

TEST_F(FocusTest, WhileAFieldIsTypedInTheArrowsAreItsAndAPadPressElsewhereEndsTheTyping) {
    GameObject* g = Build(Box("name", 300, 80, 0, 400, R"({"type":"Image"},{"type":"InputField"})",
                              Box("Text", 300, 80, 0, 0, R"({"type":"Text","richText":false})")));
    ui_->UpdateLayout();
    auto* field = g->GetComponent<InputField>();
    nav().SetFocus(field);
    ASSERT_TRUE(nav().Submit());
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(events_->selected(), field);
    Frame({ev::Key(SDL_SCANCODE_DOWN, true)});
    EXPECT_EQ(Focused(), "name") << "the arrow moved the caret, not the focus";
    Frame({ev::Key(SDL_SCANCODE_DOWN, false), ev::PadButton(2, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)});
    EXPECT_EQ(Focused(), "a");
    Frame({ev::PadButton(2, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false), ev::PadButton(2, SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"a"}));
    EXPECT_EQ(events_->selected(), nullptr);
    EXPECT_FALSE(field->focused());
}

TEST_F(FocusTest, AControlThatGivesWayToAnotherInItsPlaceHandsTheFocusOn) {
    // A tab's plain look hidden and its selected look shown in the same place, as a tab bar does.
    GameObject* pressed = Build(Btn("b_pressed", 150, 200));
    pressed->GetComponent<Button>()->onClick.Subscribe([] {});
    pressed->SetActive(false);
    ui_->UpdateLayout();
    nav().SetFocus(screen_->Find("b")->GetComponent<Button>());
    Frame();
    screen_->Find("b")->SetActive(false);
    pressed->SetActive(true);
    ui_->UpdateLayout();
    Frame();
    EXPECT_EQ(Focused(), "b_pressed") << "not the screen's first control";
    // Gone with nothing in its place: the screen's first.
    pressed->SetActive(false);
    ui_->UpdateLayout();
    Frame();
    EXPECT_EQ(Focused(), "a");
}
