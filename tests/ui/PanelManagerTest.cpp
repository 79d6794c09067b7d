// The panel manager and the panel base: registration by child order, the two containers and the
// first start that follows their first opening, opening and closing, lookups below a panel, the
// click-sound seam and the run's screen changes.

#include "UiFixture.h"

#include "data/Define.h"
#include "data/TimeScaleUtil.h"
#include "platform/scene/GameObject.h"
#include "services/UISound.h"
#include "ui/GamePanel.h"
#include "ui/MainPanel.h"
#include "ui/PanelBase.h"
#include "ui/UIMainManager.h"

namespace {
// Panels that write down what happened to them, named as the game's screens are.
std::vector<std::string>* g_journal = nullptr;

template <const char* Name>
struct Probe : PanelBase {
    void Init() override {
        PanelBase::Init();
        g_journal->push_back(std::string(Name) + ".Init");
    }
    void SetListener() override { g_journal->push_back(std::string(Name) + ".SetListener"); }
    void Open() override {
        PanelBase::Open();
        g_journal->push_back(std::string(Name) + ".Open");
    }
    void Close() override {
        PanelBase::Close();
        g_journal->push_back(std::string(Name) + ".Close");
    }
    void RemoveListener() override { g_journal->push_back(std::string(Name) + ".RemoveListener"); }
};
constexpr char kTop[] = "TopPanel", kBottom[] = "BottomPanel", kHero[] = "HeroPanel", kPlaying[] = "PlayingPanel",
               kResult[] = "ResultPanel", kLogin[] = "LoginPanel", kShop[] = "ShopPanel";
struct TopPanel : Probe<kTop> {};
struct BottomPanel : Probe<kBottom> {};
struct HeroPanel : Probe<kHero> {};
struct PlayingPanel : Probe<kPlaying> {};
struct ResultPanel : Probe<kResult> {};
struct LoginPanel : Probe<kLogin> {};
struct ShopPanel : Probe<kShop> {};

// A panel with a routine and a delayed call running while it is open.
struct PausePanel : PanelBase {
    int ticks = 0, invoked = 0;
    Routine CountLogged() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    void Open() override {
        PanelBase::Open();
        StartRoutine(CountLogged());
        Invoke("later", [this] { ++invoked; }, 0.5f);
    }
};
}  // namespace

class PanelManagerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_journal = &journal_;
        manager_object_ = world_->CreateGameObject("UIMainManager");
        manager_ = manager_object_->AddComponent<UIMainManager>();
    }
    void TearDown() override {
        DropWorld();
        g_journal = nullptr;
        UiFixture::TearDown();
    }
    template <class T>
    T* Panel(const std::string& name, GameObject* parent, bool active = true) {
        GameObject* g = world_->CreateGameObject(name, parent);
        g->SetActive(active);
        return g->AddComponent<T>();
    }
    std::vector<std::string> journal_;
    GameObject* manager_object_ = nullptr;
    UIMainManager* manager_ = nullptr;
};

TEST_F(PanelManagerTest, RegistersDirectChildrenInChildOrderFirstOfANameWinning) {
    EXPECT_EQ(UIMainManager::Instance(), manager_);
    auto* first = Panel<ShopPanel>("shop_a", manager_object_, false);
    world_->CreateGameObject("decoration", manager_object_);  // no panel: skipped
    Panel<ShopPanel>("shop_b", manager_object_, false);
    GameObject* holder = world_->CreateGameObject("holder", manager_object_);
    Panel<HeroPanel>("hero", holder, false);  // a grandchild: not visited
    Tick();
    EXPECT_EQ(manager_->GetPanel("ShopPanel"), first);
    EXPECT_EQ(manager_->GetPanel(Define::PanelName::ShopPanel), first);
    EXPECT_EQ(manager_->GetPanel("HeroPanel"), nullptr);
    EXPECT_EQ(manager_->GetPanel(""), nullptr);
    EXPECT_EQ(manager_->panels().size(), 1u);
    // Unknown or empty names open and close nothing.
    manager_->OpenPanel("HeroPanel");
    manager_->OpenPanel("");
    manager_->OpenPanel(Define::PanelName::ShopPanel);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_TRUE(first->is_focus);
    manager_->ClosePanel(Define::PanelName::ShopPanel);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(first->is_focus);
}

TEST_F(PanelManagerTest, AContainerRegistersItsChildrenAtItsFirstStartAfterTheFirstOpen) {
    auto* hub = Panel<MainPanel>("MainPanel", manager_object_, false);
    auto* top = Panel<TopPanel>("TopPanel", hub->gameObject(), false);
    auto* bottom = Panel<BottomPanel>("BottomPanel", hub->gameObject(), false);
    Panel<HeroPanel>("HeroPanel", hub->gameObject(), false);
    Tick();
    EXPECT_EQ(manager_->GetPanel("TopPanel"), nullptr);

    // First opening: the container's Open finds no children registered; its first start, in the
    // next frame, registers them and opens the two bars.
    manager_->OpenPanel(Define::PanelName::MainPanel);
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(manager_->GetPanel("TopPanel"), nullptr);
    Tick();
    EXPECT_EQ(manager_->GetPanel("TopPanel"), top);
    EXPECT_EQ(manager_->GetPanel("HeroPanel")->gameObject()->name(), "HeroPanel");
    EXPECT_TRUE(top->gameObject()->activeSelf());
    EXPECT_TRUE(bottom->gameObject()->activeSelf());
    EXPECT_FALSE(manager_->GetPanel("HeroPanel")->gameObject()->activeSelf());
    Tick();
    // The bars start after they opened: Init and SetListener follow their Open.
    EXPECT_EQ(journal_, (std::vector<std::string>{"TopPanel.Open", "BottomPanel.Open", "TopPanel.Init",
                                                  "TopPanel.SetListener", "BottomPanel.Init", "BottomPanel.SetListener"}));

    // Later openings open the bars from Open; a closed child stays closed until then.
    journal_.clear();
    manager_->ClosePanel(Define::PanelName::TopPanel);
    manager_->ClosePanel(Define::PanelName::MainPanel);
    manager_->OpenPanel(Define::PanelName::MainPanel);
    EXPECT_EQ(journal_, (std::vector<std::string>{"TopPanel.Close", "TopPanel.Open", "BottomPanel.Open"}));
    EXPECT_TRUE(top->gameObject()->activeSelf());
    // Opening an open panel runs its Open again; closing a closed one its Close.
    journal_.clear();
    manager_->OpenPanel("TopPanel");
    manager_->ClosePanel("HeroPanel");
    EXPECT_EQ(journal_, (std::vector<std::string>{"TopPanel.Open", "HeroPanel.Close"}));
}

TEST_F(PanelManagerTest, TheRunsScreenChangesGoThroughTheRunContainer) {
    auto* hub = Panel<MainPanel>("MainPanel", manager_object_, true);
    auto* run = Panel<GamePanel>("GamePanel", manager_object_, false);
    auto* playing = Panel<PlayingPanel>("PlayingPanel", run->gameObject(), false);
    auto* result = Panel<ResultPanel>("ResultPanel", run->gameObject(), false);
    Tick();
    manager_->BeginGame();
    Tick();
    EXPECT_FALSE(hub->gameObject()->activeSelf());
    EXPECT_TRUE(run->gameObject()->activeSelf());
    EXPECT_TRUE(playing->gameObject()->activeSelf());
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    manager_->GameOver();
    EXPECT_FALSE(playing->gameObject()->activeSelf());
    EXPECT_TRUE(result->gameObject()->activeSelf());
    EXPECT_EQ(world_->timeScale(), 1.0f);
    EXPECT_FALSE(Define::run.is_pause);
    manager_->Resurgence();
    EXPECT_FALSE(result->gameObject()->activeSelf());
    EXPECT_TRUE(playing->gameObject()->activeSelf());
}

TEST_F(PanelManagerTest, ClosingAPanelEndsItsRoutinesAndDelayedCalls) {
    auto* pause = Panel<PausePanel>("PausePanel", manager_object_, false);
    Tick();
    manager_->OpenPanel("PausePanel");
    Tick(5);
    const int ticks = pause->ticks;
    EXPECT_GE(ticks, 5);
    manager_->ClosePanel("PausePanel");
    Tick(60);
    EXPECT_EQ(pause->ticks, ticks);
    EXPECT_EQ(pause->invoked, 0);
}

TEST_F(PanelManagerTest, LookupsBelowAPanelAndTheClickSoundSeam) {
    auto* login = Panel<LoginPanel>("LoginPanel", manager_object_);
    GameObject* cadpa = world_->CreateGameObject("cadpa", login->gameObject());
    GameObject* close = world_->CreateGameObject("close_btn", cadpa);
    world_->CreateGameObject("deep", close);
    EXPECT_EQ(login->TypeName(), "LoginPanel");
    EXPECT_EQ(login->GetTransform("cadpa/close_btn"), close);
    EXPECT_EQ(login->GetTransform("cadpa"), cadpa);
    EXPECT_EQ(login->GetTransform("close_btn"), nullptr);  // a plain name: direct children only
    EXPECT_EQ(login->GetTransform("cadpa/missing"), nullptr);
    EXPECT_EQ(login->GetTransform(""), nullptr);

    int played = 0;
    UISound::SetPlayer([&] { ++played; });
    const long before = UISound::requests();
    login->PlaySound();
    login->PlaySound();
    EXPECT_EQ(played, 2);
    EXPECT_EQ(UISound::requests() - before, 2);
    UISound::SetPlayer(nullptr);
    login->PlaySound();
    EXPECT_EQ(played, 2);

    // A destroyed panel detaches its handlers.
    Tick();
    world_->Destroy(login->gameObject());
    Tick();
    EXPECT_EQ(journal_.back(), "LoginPanel.RemoveListener");
    EXPECT_EQ(manager_->GetPanel("LoginPanel"), nullptr);
}
