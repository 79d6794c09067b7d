// Taps recorded by widget path and played back: a person's mouse on a list that scrolls (a press,
// a drag past the threshold, a click on a row that the drag brought into view, the wheel) is
// recorded where the event system delivers it, and a replay on a fresh interface makes the same
// clicks on the same rows and leaves the list where it was, while the live mouse is not heard.
// Widget paths find rows that share a name, objects under a registered panel and under none.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/WidgetPath.h"
#include "input/InputEvents.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "support/TempDir.h"
#include "ui/PanelBase.h"
#include "ui/UIMainManager.h"
#include "widgets/WidgetFixture.h"

namespace {
struct ShopPanel : PanelBase {};

constexpr int kRows = 10;

class ReplayPointerTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        Storage::SetDataFolder((dir_.path() / "data").string());
        BuildList();
    }
    void TearDown() override {
        InputTape::SetListener(nullptr);
        InputTape::SetSource(nullptr);
        WidgetFixture::TearDown();
    }

    // A 400-unit view over ten rows of 100 units, every row named "row"; clicks are counted per row.
    void BuildList() {
        clicks_.assign(kRows, 0);
        std::string rows;
        for (int i = 0; i < kRows; ++i)
            rows += (i ? "," : "") + std::string(R"({"name":"row","components":[{"type":"RectTransform","size":[400,100]},
                {"type":"Image"},{"type":"Button"}]})");
        view_ = Build(R"({"name":"view","components":[
            {"type":"RectTransform","size":[400,400]},{"type":"Image"},{"type":"Mask"},
            {"type":"ScrollRect","content":"content"}],
          "children":[{"name":"content","components":[
            {"type":"RectTransform","anchor":[0,1],"pivot":[0,1],"size":[400,1000]},
            {"type":"VerticalLayoutGroup"}],"children":[)" + rows + "]}]}");
        ASSERT_NE(view_, nullptr);
        const auto& children = view_->Find("content")->children();
        for (int i = 0; i < kRows; ++i)
            children[i]->GetComponent<Button>()->onClick.Subscribe([this, i] { ++clicks_[i]; });
        Tick();
    }
    float Scrolled() const { return view_->Find("content")->GetComponent<RectTransform>()->anchoredPosition().y; }

    // One frame as the window runs it: the mouse's events, then the tick.
    void Frame(std::initializer_list<SDL_Event> events = {}) { ::Frame(*world_, events); }

    TempDir dir_;
    GameObject* view_ = nullptr;
    std::vector<int> clicks_;
};
}  // namespace

TEST_F(ReplayPointerTest, AMouseOnAScrollingListReplaysToTheSameClicksAndScroll) {
    const std::string file = (dir_.path() / "list.rec").string();
    std::string error;
    auto recorder = ReplayRecorder::Open(file, &error);
    ASSERT_TRUE(recorder) << error;
    recorder->Begin("window", "Scenes/main", std::nullopt, false, 45);
    recorder->Attach(*world_);

    // The view spans pixel rows 440..840; press on the first row, drag it up 250 pixels in steps.
    Frame({ev::MouseMove(360, 490), ev::MouseButton(true, 360, 490)});
    for (int y = 480; y >= 240; y -= 30) Frame({ev::MouseMove(360, y)});
    Frame({ev::MouseButton(false, 360, 240)});
    // A click off the centre of the row the drag brought to the bottom, and a turn of the wheel.
    Frame({ev::MouseMove(250, 795), ev::MouseButton(true, 250, 795)});
    Frame({ev::MouseButton(false, 250, 795)});
    Frame({ev::MouseMove(300, 700)});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    Frame({wheel});
    Frame();
    recorder->Finish();
    const std::vector<int> recorded_clicks = clicks_;
    const float recorded_scroll = Scrolled();
    // Rows 440 + 100 k - 250 pixels down: the click hit row 6; the drag took its press from row 0.
    EXPECT_EQ(recorded_clicks, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_GT(recorded_scroll, 200);

    // The rows are found again by their paths: the second and later of a name by its number.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(R"(["press",-1,"/Canvas/view/content/row",)"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(R"(["press",-1,"/Canvas/view/content/row#6",)"), std::string::npos) << text.str();

    // A fresh interface, the same list: the replay alone presses it, the live mouse clicks nothing.
    TearDown();
    WidgetFixture::SetUp();
    BuildList();
    auto player = ReplayPlayer::Open(file, &error);
    ASSERT_TRUE(player) << error;
    player->Attach(*world_);
    // Someone clicks away at the list while it plays, as a window would hear them.
    bool down = false;
    ReplayPlayer::WindowHooks live;
    live.before = [&] {
        down = !down;
        Input::HandleEvent(ev::MouseButton(down, 360, 700));
        return std::string();
    };
    std::ostringstream verdict;
    EXPECT_EQ(player->Play(*world_, live, verdict), 0) << verdict.str();
    EXPECT_EQ(clicks_, recorded_clicks);
    EXPECT_FLOAT_EQ(Scrolled(), recorded_scroll);
}

TEST_F(ReplayPointerTest, WidgetPathsFindWhatTheyNameUnderPanelsAndRoots) {
    GameObject* manager = world_->CreateGameObject("UIMainManager", canvas_);
    manager->AddComponent<UIMainManager>();
    GameObject* shop = world_->CreateGameObject("shop", manager);
    shop->AddComponent<ShopPanel>();
    GameObject* box = world_->CreateGameObject("box", shop);
    GameObject* twin = world_->CreateGameObject("box", shop);
    GameObject* odd = world_->CreateGameObject("a/b#c", twin);
    GameObject* loose = world_->CreateGameObject("loose");
    GameObject* loose_twin = world_->CreateGameObject("loose");
    GameObject* deep = world_->CreateGameObject("", loose_twin);
    Tick();

    const std::pair<GameObject*, const char*> cases[] = {
        {shop, "ShopPanel"},          {box, "ShopPanel/box"},  {twin, "ShopPanel/box#1"}, {odd, "ShopPanel/box#1/#0"},
        {loose, "/loose"},            {loose_twin, "/loose#1"}, {deep, "/loose#1/#0"},
        {view_->Find("content")->children()[7], "/Canvas/view/content/row#7"},
    };
    for (const auto& [object, path] : cases) {
        EXPECT_EQ(WidgetPath::Of(object), path);
        std::string error;
        EXPECT_EQ(WidgetPath::Resolve(path, *world_, &error), object) << path << ": " << error;
    }
    for (const char* missing : {"ShopPanel/box#2", "HeroPanel/box", "/nowhere", "ShopPanel/box#x", "/loose#1/#9", "#0"}) {
        std::string error;
        EXPECT_EQ(WidgetPath::Resolve(missing, *world_, &error), nullptr) << missing;
        EXPECT_FALSE(error.empty()) << missing;
    }
}
