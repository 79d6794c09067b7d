// The equipment screen on the real main scene and the shipped tables: the part slots, the package
// on its quality frames followed by blank cells, the compare cards, wearing (the old item back into
// a re-sorted package), the fragment list and combining up to a full package.

#include "HubScreenFixture.h"

#include <set>

#include "data/EquitComLocalData.h"
#include "data/SpriteUtil.h"
#include "platform/widgets/RectTransform.h"
#include "progress/EquitComManager.h"
#include "ui/EquitComItem.h"
#include "ui/EquitFigures.h"
#include "ui/HeroPanel.h"

namespace {
class HeroPanelTest : public HubScreenFixture {
protected:
    void SetUp() override {
        HubScreenFixture::SetUp();
        StartHub();
    }
    void SetPackage(const std::vector<int>& ids) {
        Record().equit_local_data_list.Clear();
        for (int id : ids) Record().equit_local_data_list.Add(id, EquitLocalData{id});
    }
    void SetWorn(const std::vector<int>& ids) {
        Record().equited_data_list.Clear();
        for (int id : ids) Record().equited_data_list.Add(id, Row(id));
    }
    void SetFragments(const std::vector<std::pair<int, int>>& held) {
        Record().equit_com_local_data_list.Clear();
        for (auto [id, num] : held) {
            EquitComLocalData e;
            e.id = id;
            e.num = num;
            Record().equit_com_local_data_list.Add(id, e);
        }
    }
    HeroPanel* Screen() const { return PanelAs<HeroPanel>("HeroPanel"); }
    std::vector<std::string> EntryNames() const {
        std::vector<std::string> out;
        for (const auto& ref : Screen()->item_list) out.push_back(ref.Get() ? ref.Get()->name() : "<gone>");
        return out;
    }
    static std::string List(const std::string& entry) { return "HeroPanel/right/scroll_view/content/" + entry; }
    Vector2 Size(const std::string& path) const { return At(path)->GetComponent<RectTransform>()->sizeDelta; }
    float Y(const std::string& path) const { return At(path)->transform()->localPosition().y; }
    int Blanks() const {
        int n = 0;
        for (const std::string& name : EntryNames()) n += name.starts_with("blank_");
        return n;
    }
};

TEST_F(HeroPanelTest, ThePackageShowsOwnedItemsOnTheirFramesThenABlankCellPerItemNotOwned) {
    SetPackage({3005, 3012, 1101, 1111, 1121, 1131});
    OpenTab("hero");
    const size_t rows = EquitManager::Instance()->GetEquitDataList().Size();
    ASSERT_EQ(Screen()->item_list.size(), rows);
    EXPECT_EQ(Blanks(), static_cast<int>(rows) - 6);
    struct Case {
        int id;
        const char* frame;  // "" for no picture
        bool exclusive;
    };
    const Case cases[] = {
        {3005, "5", false},
        {3012, "2", false},
        // the signature badges have their own frames
        {1101, "zhuanshutubiaokuang_1", true},
        {1111, "zhuanshutubiaokuang_2", true},
        {1121, "zhuanshutubiaokuang_3", true},
        {1131, "5", true},  // another exclusive item: the frame of its quality
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.id);
        const std::string entry = "equit_" + std::to_string(c.id);
        EXPECT_EQ(EntryNames()[i], entry);
        EXPECT_EQ(SpriteAt(List(entry + "/bg")), c.frame);
        EXPECT_EQ(SpriteAt(List(entry + "/icon")), "equip_" + std::to_string(c.id));
        EXPECT_EQ(Size(List(entry + "/icon")), Vector2(75, 75));
        EXPECT_EQ(Shown(List(entry + "/exclusive")), c.exclusive);
    }
    // A blank cell, named after the item it stands for: the empty frame and no picture.
    EXPECT_EQ(SpriteAt(List("blank_2001/bg")), "slot_empty");
    EXPECT_EQ(SpriteAt(List("blank_2001/icon")), "");
    EXPECT_EQ(At(List("blank_3005")), nullptr);  // owned: no blank cell of its own
    // Every cell has a path of its own.
    const std::vector<std::string> names = EntryNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST_F(HeroPanelTest, TheSlotsShowTheWornItems) {
    SetWorn({2001, 3102, 1111});
    OpenTab("hero");
    // Every worn item names itself over its description, on its frame; an empty part keeps its label.
    EXPECT_EQ(TextAt("HeroPanel/left/equit_items/1/src"),
              "<color=yellow>破旧手枪</color> \n射速快，弹速快，换弹迅速，适合持续输出");
    EXPECT_EQ(SpriteAt("HeroPanel/left/equit_items/1/bg"), "1");
    EXPECT_EQ(SpriteAt("HeroPanel/left/equit_items/3/bg"), "5");
    EXPECT_EQ(TextAt("HeroPanel/left/equit_items/3/src"), "<color=yellow>炽焰头盔</color> \n" + Row(3102).src);
    EXPECT_EQ(SpriteAt("HeroPanel/left/equit_items/7/bg"), "zhuanshutubiaokuang_2");
    EXPECT_EQ(TextAt("HeroPanel/left/equit_items/2/src"), "<color=#8A93A8>护甲</color>");
    EXPECT_EQ(SpriteAt("HeroPanel/left/equit_items/2/bg"), "slot_empty");
    struct Case {
        int part;
        const char* icon;
        float fit;
        bool outline;
    };
    for (const Case& c : {Case{1, "equip_2001", 90, true}, Case{3, "equip_3102", 90, true}, Case{7, "equip_1111", 115, false},
                          Case{2, "", 90, false}}) {
        SCOPED_TRACE(c.part);
        const std::string slot = "HeroPanel/left/equit_items/" + std::to_string(c.part);
        EXPECT_EQ(SpriteAt(slot + "/icon"), c.icon);
        if (*c.icon) {
            EXPECT_EQ(Size(slot + "/icon"), Vector2(c.fit, c.fit));
        }
        EXPECT_EQ(Shown(slot + "/outline"), c.outline);
    }
}

TEST_F(HeroPanelTest, APackageItemShowsBesideTheItemWornOnItsPart) {
    SetWorn({2001, 3001});
    SetPackage({3005, 3013, 3101});
    OpenTab("hero");
    struct Case {
        const char* entry;
        bool worn_card;  // something is worn on the item's part
    };
    for (const Case& c : {Case{"equit_3005", true}, Case{"equit_3013", false}, Case{"equit_3101", true}}) {
        SCOPED_TRACE(c.entry);
        Click(List(c.entry));
        EXPECT_TRUE(Shown("HeroPanel/unequit_detail"));
        EXPECT_TRUE(Shown("HeroPanel/detail_close_btn"));
        EXPECT_EQ(Shown("HeroPanel/equited_detail"), c.worn_card);
        EXPECT_EQ(SpriteAt(List(std::string(c.entry) + "/outline")), "xuanzhongkuang");
        Click("HeroPanel/detail_close_btn");
        EXPECT_FALSE(Shown("HeroPanel/unequit_detail"));
        EXPECT_FALSE(Shown("HeroPanel/equited_detail"));
    }
    // Only the last pressed entry keeps the selection frame.
    EXPECT_EQ(SpriteAt(List("equit_3005/outline")), "kuang");
    EXPECT_EQ(SpriteAt(List("equit_3013/outline")), "kuang");

    // The set piece's card: no weapon figures, the set label, the description 50 units higher.
    EXPECT_EQ(TextAt("HeroPanel/unequit_detail/name"), "炽焰护甲");
    EXPECT_EQ(TextAt("HeroPanel/unequit_detail/score"), "装备评分：550");  // quality 5, hp 5
    EXPECT_FALSE(At("HeroPanel/unequit_detail/hurt")->activeSelf());
    EXPECT_TRUE(At("HeroPanel/unequit_detail/item_num")->activeSelf());
    EXPECT_EQ(TextAt("HeroPanel/unequit_detail/item_num"), "套装（0/6）");
    EXPECT_EQ(TextAt("HeroPanel/unequit_detail/src"), "炽焰套装部件\n集齐2、4、6件获得火球加成");
    EXPECT_FLOAT_EQ(Y("HeroPanel/unequit_detail/src"), -60);
    EXPECT_FLOAT_EQ(Y("HeroPanel/unequit_detail/item_num"), 15);
    EXPECT_FALSE(At("HeroPanel/unequit_detail/item_get")->activeSelf());
    // The worn armour beside it is marked as worn.
    EXPECT_EQ(TextAt("HeroPanel/equited_detail/name"), "破旧护甲");
    EXPECT_TRUE(At("HeroPanel/equited_detail/item_get")->activeSelf());
}

TEST_F(HeroPanelTest, AWornWeaponsCardShowsItsFigures) {
    SetWorn({2001});
    OpenTab("hero");
    Click("HeroPanel/left/equit_items/1");
    EXPECT_TRUE(Shown("HeroPanel/equited_detail"));
    EXPECT_FALSE(Shown("HeroPanel/unequit_detail"));
    const std::pair<const char*, const char*> lines[] = {{"hurt", "伤害：10"},
                                                         {"speed", "射速：2.5"},
                                                         {"spawn_num", "每发弹丸数量：1"},
                                                         {"magazine_size", "弹匣容量：5"},
                                                         {"change_time", "换弹时间：1.2"},
                                                         {"score", "装备评分：360"},  // 100 + 10 × (10 × 2.5 × 1 + 1)
                                                         {"src", "射速快\n弹速快\n换弹迅速\n适合持续输出"}};
    for (const auto& [label, text] : lines) {
        SCOPED_TRACE(label);
        EXPECT_TRUE(Shown(std::string("HeroPanel/equited_detail/") + label));
        EXPECT_EQ(TextAt(std::string("HeroPanel/equited_detail/") + label), text);
    }
    EXPECT_FLOAT_EQ(Y("HeroPanel/equited_detail/src"), -110);
    EXPECT_FALSE(At("HeroPanel/equited_detail/item_num")->activeSelf());
    EXPECT_TRUE(At("HeroPanel/equited_detail/item_get")->activeSelf());
}

// Two changes in a row on the same record, so the second starts from the package that the first
// left behind. The saved data is checked each time as well as the screen.
TEST_F(HeroPanelTest, WearingReturnsTheOldItemToTheSortedPackage) {
    SetWorn({2001, 3001});
    SetPackage({3005, 3043, 3025, 3012});  // quality 5, 3, 5, 2 on parts 2, 6, 4, 3
    OpenTab("hero");
    // On an empty part: nothing comes back; the package is sorted by quality, then part.
    Click(List("equit_3012"));
    Click("HeroPanel/unequit_detail/change_btn");
    EXPECT_FALSE(Shown("HeroPanel/unequit_detail"));
    // Both sort keys run downwards: 3025 and 3005 share quality 5, and part 4 comes before part 2;
    // 3043 with quality 3 follows.
    EXPECT_EQ(Saved().equit_local_data_list.Keys(), (std::vector<int>{3025, 3005, 3043}));
    EXPECT_TRUE(Saved().equited_data_list.Contains(3012));
    EXPECT_EQ(SpriteAt("HeroPanel/left/equit_items/3/icon"), "equip_3012");

    // Over the worn armour: the old armour goes back to the package, in its sorted place.
    Click(List("equit_3005"));
    Click("HeroPanel/unequit_detail/change_btn");
    const GameData saved = Saved();
    // 3005 has left and 3001 has come in, not at the place in the middle that 3005 gave up but at
    // the end, behind 3043.
    EXPECT_EQ(saved.equit_local_data_list.Keys(), (std::vector<int>{3025, 3043, 3001}));
    EXPECT_TRUE(saved.equited_data_list.Contains(3005));
    EXPECT_FALSE(saved.equited_data_list.Contains(3001));
    EXPECT_EQ(SpriteAt("HeroPanel/left/equit_items/2/icon"), "equip_3005");
    EXPECT_EQ(SpriteAt("HeroPanel/left/equit_items/2/bg"), "5");
    Tick();
    const std::vector<std::string> names = EntryNames();
    // The range below takes the first three names, so a shorter list has to stop the test here.
    // Cells after the third are of no interest.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"equit_3025", "equit_3043", "equit_3001"}));
    // The slot now opens the new armour's card.
    Click("HeroPanel/left/equit_items/2");
    EXPECT_EQ(TextAt("HeroPanel/equited_detail/name"), "史诗护甲");
}

// A worn slot reads the same right after wearing, after the screen opens again and after a
// restart: whatever kind of item it held before.
TEST_F(HeroPanelTest, AWornSlotShowsItsItemAfterWearingReopeningAndRestarting) {
    SetWorn({2001, 3011});
    SetPackage({3102, 3012, 1131, 3101});
    OpenTab("hero");
    struct Slot {
        int part, id;
        const char* frame;
        const char* set;  // the set label of the worn card, "" for an item of no set
    };
    // Worn in this order: a set piece over a plain helmet, a plain helmet over the set piece, an
    // exclusive set piece on the empty badge part, then a second set piece.
    const Slot worn[] = {{3, 3102, "5", "套装（1/6）"}, {3, 3012, "2", ""}, {7, 1131, "5", "套装（1/6）"},
                         {2, 3101, "5", "套装（2/6）"}};
    auto check = [&](const Slot& c, const char* when) {
        SCOPED_TRACE(std::string(when) + " " + std::to_string(c.id));
        const std::string slot = "HeroPanel/left/equit_items/" + std::to_string(c.part);
        EXPECT_EQ(TextAt(slot + "/src"), "<color=yellow>" + Row(c.id).name + "</color> \n" + Row(c.id).src);
        EXPECT_EQ(SpriteAt(slot + "/bg"), c.frame);
        EXPECT_EQ(SpriteAt(slot + "/icon"), "equip_" + std::to_string(c.id));
        Click(slot);
        EXPECT_EQ(TextAt("HeroPanel/equited_detail/name"), Row(c.id).name);
        EXPECT_EQ(Shown("HeroPanel/equited_detail/item_num"), *c.set != 0);
        Click("HeroPanel/detail_close_btn");
    };
    for (const Slot& c : worn) {
        Click(List("equit_" + std::to_string(c.id)));
        Click("HeroPanel/unequit_detail/change_btn");
        Tick();
        check(c, "worn");
    }
    // The set label counts the pieces worn now: two.
    Click("HeroPanel/left/equit_items/7");
    EXPECT_EQ(TextAt("HeroPanel/equited_detail/item_num"), "套装（2/6）");
    Click("HeroPanel/detail_close_btn");
    const Slot now[] = {worn[1], worn[2], worn[3]};

    OpenTab("level");
    OpenTab("hero");
    for (const Slot& c : now) check(c, "reopened");

    const GameData saved = Saved();
    DropWorld();
    MakeWorld();
    SpriteUtil::sprites.clear();
    SpriteUtil::sp_atlas.clear();
    StartHub(saved);
    OpenTab("hero");
    for (const Slot& c : now) check(c, "restarted");
}

TEST_F(HeroPanelTest, TheScoreWeighsQualityPowerAndToughness) {
    struct Case {
        int id;
        int score;
    };
    const Case cases[] = {
        {2001, 360},   // pistol: 100 + 10 × (10 × 2.5 × 1 + 1)
        {2016, 1570},  // shotgun, two pellets: 600 + 10 × (24 × 2.0 × 2 + 1)
        {3005, 560},   // armour: 500 + 10 × 6
        {3011, 100},   // a helmet with no figures: its quality alone
        {1121, 820},   // a badge's attack counts as it stands: 700 + 10 × 12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(EquitFigures::Score(Row(c.id)), c.score);
    }
    EquitData odd = Row(2001);
    odd.bullet = "fast";  // not a number: the weapon's power counts nothing
    EXPECT_EQ(EquitFigures::Score(odd), 110);
}

TEST_F(HeroPanelTest, TheFragmentListShowsCountsThenABlankCellPerFragmentNotOwned) {
    SetFragments({{42001, 7}, {41101, 2}});
    OpenTab("hero");
    Click("HeroPanel/right/chip_btn");
    const size_t rows = EquitComManager::Instance()->GetEquitComDataList().Size();
    ASSERT_EQ(Screen()->item_list.size(), rows);
    EXPECT_EQ(EntryNames()[0], "chip_42001");
    EXPECT_EQ(EntryNames()[1], "chip_41101");
    EXPECT_EQ(TextAt(List("chip_42001/num")), "x7");
    EXPECT_EQ(SpriteAt(List("chip_42001/icon")), "equip_2001");
    EXPECT_FALSE(Shown(List("chip_42001/exclusive")));
    EXPECT_TRUE(Shown(List("chip_41101/exclusive")));  // it combines into the exclusive badge 1101
    EXPECT_FALSE(Shown(List("blank_chip_42002/num")));
    EXPECT_FALSE(Screen()->chip_btn.Get()->interactable());
    EXPECT_TRUE(Screen()->equit_btn.Get()->interactable());
    EXPECT_EQ(SpriteAt("HeroPanel/right/chip_btn"), "tab_press");
    EXPECT_EQ(SpriteAt("HeroPanel/right/equit_btn"), "tab_normal");
}

TEST_F(HeroPanelTest, CombiningUsesFragmentsUntilTooFewAreLeftAndNeverMakesASecondCopy) {
    SetPackage({});
    SetFragments({{42002, 9}});  // four make one 2002
    OpenTab("hero");
    Click("HeroPanel/right/chip_btn");
    Click(List("chip_42002"));
    ASSERT_TRUE(Shown("HeroPanel/combin_detail"));
    EXPECT_EQ(TextAt("HeroPanel/combin_detail/name"), "普通手枪碎片");
    EXPECT_EQ(TextAt("HeroPanel/combin_detail/num"), "x9");
    EXPECT_FALSE(Shown("HeroPanel/combin_detail/warnning"));

    struct Step {
        const char* name;
        bool recycle_first;  // the combined item sold before this combine
        const char* tip;
        int left;
        bool again;  // the combine button can be pressed again
        std::vector<int> package;
    };
    const Step steps[] = {
        {"first", false, "合成成功!", 5, true, {2002}},
        {"owned already", false, "合成失败，已拥有该装备!", 5, true, {2002}},
        {"after recycling it", true, "合成成功!", 1, false, {2002}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.recycle_first) EquitManager::Instance()->RemoveEquitData(2002);
        Click("HeroPanel/combin_detail/combin_btn");
        EXPECT_TRUE(Shown("HeroPanel/combin_detail/succes"));
        EXPECT_EQ(TextAt("HeroPanel/combin_detail/succes/tip"), s.tip);
        EXPECT_EQ(TextAt("HeroPanel/combin_detail/num"), "x" + std::to_string(s.left));
        EXPECT_EQ(TextAt(List("chip_42002/num")), "x" + std::to_string(s.left));
        EXPECT_EQ(Saved().equit_com_local_data_list.Find(42002)->num, s.left);
        EXPECT_EQ(Saved().equit_local_data_list.Keys(), s.package);
        EXPECT_EQ(At("HeroPanel/combin_detail/combin_btn")->GetComponent<Button>()->interactable(), s.again);
        EXPECT_EQ(Shown("HeroPanel/combin_detail/warnning"), !s.again);
    }
    // The notice goes after two seconds.
    TickSeconds(1.9);
    EXPECT_TRUE(Shown("HeroPanel/combin_detail/succes"));
    TickSeconds(0.2);
    EXPECT_FALSE(Shown("HeroPanel/combin_detail/succes"));
    Click("HeroPanel/combin_detail/close_btn");
    EXPECT_FALSE(Shown("HeroPanel/combin_detail"));
}

TEST_F(HeroPanelTest, CombiningAWornItemIsRefusedAndKeepsTheFragments) {
    SetWorn({2001});
    SetFragments({{42001, 3}});
    OpenTab("hero");
    Click("HeroPanel/right/chip_btn");
    Click(List("chip_42001"));
    Click("HeroPanel/combin_detail/combin_btn");
    EXPECT_EQ(TextAt("HeroPanel/combin_detail/succes/tip"), "合成失败，已拥有该装备!");
    EXPECT_EQ(TextAt(List("chip_42001/num")), "x3");
    EXPECT_EQ(Record().equit_com_local_data_list.Find(42001)->num, 3);
    EXPECT_FALSE(Record().equit_local_data_list.Contains(2001));
}

TEST_F(HeroPanelTest, CombiningTheLastFragmentsTakesTheEntryOffTheList) {
    SetFragments({{42001, 4}, {42002, 4}});
    OpenTab("hero");
    Click("HeroPanel/right/chip_btn");
    const size_t cells = Screen()->item_list.size();
    Click(List("chip_42002"));
    Click("HeroPanel/combin_detail/combin_btn");
    EXPECT_FALSE(Saved().equit_com_local_data_list.Contains(42002));
    EXPECT_TRUE(Saved().equit_local_data_list.Contains(2002));
    EXPECT_EQ(At(List("chip_42002")), nullptr);
    EXPECT_EQ(Screen()->item_list.size(), cells - 1);
    EXPECT_FALSE(At("HeroPanel/combin_detail/combin_btn")->GetComponent<Button>()->interactable());
}

TEST_F(HeroPanelTest, AFullPackageRefusesTheCombine) {
    std::vector<int> sixty;
    for (const auto& [id, ed] : EquitManager::Instance()->GetEquitDataList())
        if (sixty.size() < 60 && id != 2002) sixty.push_back(id);
    SetPackage(sixty);
    SetFragments({{42002, 4}});
    OpenTab("hero");
    Click("HeroPanel/right/chip_btn");
    Click(List("chip_42002"));
    Click("HeroPanel/combin_detail/combin_btn");
    EXPECT_EQ(TextAt("HeroPanel/combin_detail/succes/tip"), "合成失败，背包已满!");
    EXPECT_EQ(TextAt(List("chip_42002/num")), "x4");
    EXPECT_EQ(Record().equit_com_local_data_list.Find(42002)->num, 4);
    EXPECT_EQ(Record().equit_local_data_list.Size(), 60u);
    EXPECT_FALSE(Record().equit_local_data_list.Contains(2002));
}

TEST_F(HeroPanelTest, ReturningToTheScreenShowsThePackageWithNoCardLeftOpen) {
    SetPackage({3005});
    SetFragments({{42001, 7}});
    OpenTab("hero");
    Click("HeroPanel/right/chip_btn");
    Click(List("chip_42001"));
    // Leaves with the fragment list in view and the combine card open, so coming back has to undo
    // both.
    OpenTab("level");
    OpenTab("hero");
    EXPECT_FALSE(Shown("HeroPanel/combin_detail"));
    // The package button being dead means that the package is the list in view again.
    EXPECT_FALSE(Screen()->equit_btn.Get()->interactable());
    EXPECT_EQ(EntryNames().front(), "equit_3005");
}
}  // namespace
