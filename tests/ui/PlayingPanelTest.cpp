// The in-run display on a real run: hearts for whole, half and lost hit points (and rows that grow
// and shrink with the maximum), the clock and magazine texts, the experience bar (full when there is
// no next level to divide by), the pause button, the advert gifts (paid, not watched, none to show),
// and the joystick and shoot button drawn where the input layer has them, taking no taps.

#include "RunScreenFixture.h"

#include <cmath>

#include "data/GlobalAction.h"
#include "platform/input/ShootButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "progress/EquitManager.h"
#include "ui/PlayingPanel.h"
#include "ui/TouchControlsView.h"

namespace {
class PlayingPanelTest : public RunScreenFixture {
protected:
    void Start() {
        WriteSave();
        BeginRun();
        hud_ = PanelAs<PlayingPanel>("PlayingPanel");
        ASSERT_NE(hud_, nullptr);
    }
    // "f" full, "h" half, "l" lost, one letter per heart.
    std::string Hearts() const {
        std::string s;
        for (const auto& r : hud_->red_heart_list) {
            UiImage* h = r.Get();
            if (!h) continue;
            const bool full = h->sprite() && h->sprite()->name == "xd";
            s += !full ? 'l' : h->fillAmount < 1 ? 'h' : 'f';
        }
        return s;
    }
    float Exp() const { return hud_->exp_slider.Get()->value(); }

    PlayingPanel* hud_ = nullptr;
};
}  // namespace

TEST_F(PlayingPanelTest, HeartsShowWholeHalfAndLostHitPointsAndFollowTheMaximum) {
    Start();
    TimeScaleUtil::SetTimeScale(0);  // the hero's own reports wait
    EXPECT_EQ(Hearts(), "fffff") << "five hearts at every opening";
    struct Case {
        float hp;
        int max_hp;
        const char* hearts;
    };
    const Case cases[] = {
        {4.5f, 5, "ffffh"}, {5, 5, "fffff"}, {2.5f, 5, "ffhll"}, {0, 5, "lllll"},
        {3, 3, "fff"},      {2, 8, "ffllllll"}, {0.5f, 1, "h"},  {5, 5, "fffff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " of " + std::to_string(c.max_hp));
        GlobalAction::RedHeartAction.Raise(c.hp, c.max_hp);
        EXPECT_EQ(Hearts(), c.hearts);
        // Each heart 40 units along, at its picture's size; a half heart is cut from the left.
        for (size_t i = 0; i < hud_->red_heart_list.size(); ++i) {
            UiImage* h = hud_->red_heart_list[i].Get();
            ASSERT_NE(h, nullptr);
            EXPECT_FLOAT_EQ(h->GetComponent<RectTransform>()->localPosition().x, 40.0f * static_cast<float>(i));
            EXPECT_EQ(h->type, UiImage::Type::Filled);
            EXPECT_EQ(h->fillMethod, UiImage::FillMethod::Horizontal);
            EXPECT_EQ(h->GetComponent<RectTransform>()->sizeDelta, Vector2(40, 40));
        }
    }
    // Every opening (a revival) starts from five full hearts again, until the hero says otherwise.
    GlobalAction::RedHeartAction.Raise(1, 3);
    ui_mgr_->OpenPanel(Define::PanelName::PlayingPanel);
    EXPECT_EQ(Hearts(), "fffff");
    GlobalAction::RedHeartAction.Raise(3, 3);
    EXPECT_EQ(Hearts(), "fff");
}

TEST_F(PlayingPanelTest, ADisplayNeverOpenedHasNoHeartsToRedraw) {
    Start();
    GameObject* copy = Templates::Instantiate("UI/PlayingPanel", At("GamePanel"));
    ASSERT_NE(copy, nullptr);
    copy->SetActive(false);
    auto* unopened = copy->GetComponent<PlayingPanel>();
    unopened->SetRedHeart(2, 8);
    unopened->SetGameTime(5);
    EXPECT_TRUE(unopened->red_heart_list.empty());
}

TEST_F(PlayingPanelTest, TheClockAndTheMagazineShowWhatTheRunAnnounces) {
    Start();
    TimeScaleUtil::SetTimeScale(0);
    for (auto [seconds, text] : {std::pair{0, "00:00"}, {59, "00:59"}, {187, "03:07"}, {3600, "60:00"}, {6000, "100:00"}}) {
        GlobalAction::GameTimeAction.Raise(seconds);
        EXPECT_EQ(TextAt("PlayingPanel/top/game_time"), text);
    }
    GlobalAction::BulletNumAction.Raise(0, 12);
    EXPECT_EQ(TextAt("PlayingPanel/bullet_num"), "弹匣：0/12");
    GlobalAction::LevelAction.Raise(7);
    EXPECT_EQ(TextAt("PlayingPanel/top/level"), "7");
}

TEST_F(PlayingPanelTest, TheMagazineShowsTheNewHerosFromTheStart) {
    Start();
    EXPECT_EQ(TextAt("PlayingPanel/bullet_num"), "弹匣：5/5") << "before the hero's first report";
}

TEST_F(PlayingPanelTest, TheExperienceBarFollowsTheRunAndIsFullWithoutANextLevel) {
    Start();
    TimeScaleUtil::SetTimeScale(0);
    // Level 2 needs 11.
    Define::run.current_level = 1;
    Define::run.current_exp = 5.5f;
    ui_mgr_->OpenPanel(Define::PanelName::PlayingPanel);
    EXPECT_FLOAT_EQ(Exp(), 0.5f);
    EXPECT_EQ(TextAt("PlayingPanel/top/level"), "1");
    // The table ends at level 60: nothing to divide by, so the bar is full.
    Define::run.current_level = 60;
    ui_mgr_->OpenPanel(Define::PanelName::PlayingPanel);
    EXPECT_FLOAT_EQ(Exp(), 1);
    for (float value : {0.25f, 1.0f / 0.0f, std::nanf("")}) {
        GlobalAction::ExpSliderAction.Raise(value);
        EXPECT_FLOAT_EQ(Exp(), std::isfinite(value) ? value : 1.0f);
    }
}

TEST_F(PlayingPanelTest, PauseOpensThePauseScreenAndHoldsTheRun) {
    Start();
    const std::string hearts = Hearts();
    Tap("PlayingPanel/pause_btn");
    EXPECT_TRUE(IsOpen("PausePanel"));
    EXPECT_TRUE(Define::run.is_pause);
    EXPECT_FLOAT_EQ(TimeScaleUtil::GetTimeScale(), 0);
    EXPECT_TRUE(IsOpen("PlayingPanel"));
    EXPECT_EQ(Hearts(), hearts);
}

namespace {
struct GiftCase {
    const char* what;
    bool adverts;
    bool close_early;
    bool granted;
    const char* notice;
};
class PlayingPanelGiftTest : public PlayingPanelTest, public ::testing::WithParamInterface<GiftCase> {};
}  // namespace

TEST_P(PlayingPanelGiftTest, AnAdvertGiftIsWornWhenWatchedAndOtherwiseLeavesANotice) {
    const GiftCase& c = GetParam();
    UseAdverts(c.adverts);
    Start();
    Tap("PlayingPanel/gifts_btn");  // the advert gifts sit folded behind it
    Tap("PlayingPanel/gifts/get_btn_2");
    if (c.adverts) {
        EXPECT_TRUE(Define::run.is_pause) << "the run waits for the advert";
        if (c.close_early) {
            TickSeconds(1);
            CloseAdvert();
        } else {
            TickSeconds(DesktopSdk::kRewardSeconds + 0.2);
        }
        Tick();
    }
    EquitManager* equipment = EquitManager::Instance();
    // Packed, gained in this run and, beating the worn pistol, worn at once (the pistol packed instead).
    EXPECT_EQ(equipment->GetRoundEuitDataList().Contains(PlayingPanel::kGetId2), c.granted);
    EXPECT_EQ(equipment->GetEquitedDataList().Contains(PlayingPanel::kGetId2), c.granted);
    EXPECT_EQ(equipment->GetEquitLocalDataList().Contains(2001), c.granted);
    EXPECT_EQ(Hero()->weapon_id() == PlayingPanel::kGetId2, c.granted);
    EXPECT_EQ(Notice(), c.notice);
    EXPECT_FALSE(Define::run.is_pause) << "the run goes on";
}

INSTANTIATE_TEST_SUITE_P(Adverts, PlayingPanelGiftTest,
                         ::testing::Values(GiftCase{"watched", true, false, true, "获得装备：史诗散弹枪"},
                                           GiftCase{"closed early", true, true, false, "广告未看完，没有获得奖励"},
                                           GiftCase{"none to show", false, false, false, "暂时没有可观看的广告，请稍后再试"}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(PlayingPanelTest, AGiftOwnedAlreadyIsPaidAtItsRecyclePriceAndTheOwnedOneIsStillWorn) {
    WriteSave([](GameData& d) {
        d.coin_num = 10;
        d.equit_local_data_list.TryAdd(PlayingPanel::kGetId2, EquitLocalData{PlayingPanel::kGetId2});
    });
    BeginRun();
    hud_ = PanelAs<PlayingPanel>("PlayingPanel");
    ASSERT_NE(hud_, nullptr);
    EquitManager* equipment = EquitManager::Instance();
    const int price = equipment->GetEquitData(PlayingPanel::kGetId2)->price;
    ASSERT_GT(price, 0);
    Tap("PlayingPanel/gifts_btn");  // the advert gifts sit folded behind it
    Tap("PlayingPanel/gifts/get_btn_2");
    TickSeconds(DesktopSdk::kRewardSeconds + 0.2);
    Tick();
    EXPECT_EQ(Notice(), "已拥有史诗散弹枪，获得金币" + std::to_string(price));
    const GameData& d = *GameDataManager::Instance()->GetGameData();
    EXPECT_EQ(d.coin_num, 10 + price);
    // One copy, now worn in place of the pistol, none left in the package.
    EXPECT_TRUE(d.equited_data_list.Contains(PlayingPanel::kGetId2));
    EXPECT_FALSE(d.equit_local_data_list.Contains(PlayingPanel::kGetId2));
}

TEST_F(PlayingPanelTest, TheGiftButtonsShowTheirEquipment) {
    Start();
    EXPECT_EQ(SpriteAt("PlayingPanel/gifts/get_btn_1/icon"), "equip_2025");
    EXPECT_EQ(SpriteAt("PlayingPanel/gifts/get_btn_2/icon"), "equip_2015");
    EXPECT_EQ(SpriteAt("PlayingPanel/gifts/get_btn_2/bg"), "5");
}

TEST_F(PlayingPanelTest, TheJoystickAndShootButtonAreDrawnWhereTheirInputIsAndTakeNoTaps) {
    Start();
    TimeScaleUtil::SetTimeScale(0);
    HeroManager* heroes = HeroManager::Instance();
    VirtualJoystick* stick = heroes->m_joystick.Get();
    ShootButton* button = heroes->m_button.Get();
    Tick();
    GameObject* ring = At("PlayingPanel/controls/joystick");
    GameObject* knob = At("PlayingPanel/controls/joystick/knob");
    GameObject* shoot = At("PlayingPanel/controls/shoot");
    ASSERT_TRUE(ring->activeInHierarchy());
    ASSERT_TRUE(shoot->activeInHierarchy());
    // Lower left and lower right of the screen, at the input layer's own places and sizes.
    ui_->UpdateLayout();
    Vector2 ring_px, shoot_px;
    ASSERT_TRUE(UiSystem::CenterInPixels(ring, ring_px));
    ASSERT_TRUE(UiSystem::CenterInPixels(shoot, shoot_px));
    EXPECT_NEAR(ring_px.x, stick->centre().x, 1);
    EXPECT_NEAR(ring_px.y, stick->centre().y, 1);
    const Vector4 r = button->pixelRect();
    EXPECT_NEAR(shoot_px.x, r.x + r.z / 2, 1);
    EXPECT_NEAR(shoot_px.y, r.y + r.w / 2, 1);
    EXPECT_LT(ring_px.x, 360);
    EXPECT_GT(ring_px.y, 900);
    EXPECT_GT(shoot_px.x, 360);
    EXPECT_GT(shoot_px.y, 900);
    EXPECT_FLOAT_EQ(shoot->GetComponent<RectTransform>()->sizeDelta.x, std::min(r.z, r.w));
    // Nothing that takes a tap lies on them: the fingers reach the controls.
    EXPECT_EQ(ui_->Raycast(ring_px).object, nullptr);
    EXPECT_EQ(ui_->Raycast(shoot_px).object, nullptr);

    // The knob follows the stick; the button sinks while held.
    stick->Hold({1, 0});
    button->SetScriptPressed(true);
    Tick(2);
    const Vector2 k = knob->GetComponent<RectTransform>()->localPosition();
    EXPECT_NEAR(k.x, stick->radiusPixels(), 1);
    EXPECT_NEAR(k.y, 0, 1);
    EXPECT_FLOAT_EQ(shoot->transform()->localScale().x, TouchControlsView::kPressedScale);
    stick->Hold({0, -1});
    Tick();
    EXPECT_NEAR(knob->GetComponent<RectTransform>()->localPosition().y, -stick->radiusPixels(), 1) << "down the screen";
    stick->LetGo();
    button->SetScriptPressed(false);
    Tick(2);
    EXPECT_NEAR(knob->GetComponent<RectTransform>()->localPosition().x, 0, 1);
    EXPECT_FLOAT_EQ(shoot->transform()->localScale().x, 1);

    // When the run ends the controls go, and with them their pictures.
    heroes->GameOver(false);
    Tick();
    EXPECT_FALSE(ring->activeInHierarchy());
    EXPECT_FALSE(shoot->activeInHierarchy());
}
