// An escape credits the boxes still waiting; equipment the player owns already comes as its recycle
// price, as any box or gift of it does, so no item is worn and in the package at once.

#include "battle/BoxQueue.h"
#include "progress/EquitManager.h"
#include "run/GameMainManager.h"
#include "ui/RunScreenFixture.h"

namespace {
class EscapeCreditTest : public RunScreenFixture {};
constexpr int kEquipmentBox = 10007;
constexpr int kWornPistol = 2001;  // every new record wears it
}  // namespace

TEST_F(EscapeCreditTest, AWaitingBoxOfAnItemOwnedIsPaidInCoinsAtTheEscape) {
    WriteSave([](GameData& d) { d.coin_num = 10; });
    BeginRun();
    CloseAdvert();
    EquitManager* equipment = EquitManager::Instance();
    ASSERT_TRUE(Record().equited_data_list.Contains(kWornPistol));
    const int price = equipment->GetEquitData(kWornPistol)->price;
    const int other = 2002;
    ASSERT_FALSE(equipment->IsOwned(other));
    // The first box shows; the two behind it wait when the run ends as an escape.
    BoxQueue::Open({other}, kEquipmentBox);
    BoxQueue::Open({kWornPistol}, kEquipmentBox);
    BoxQueue::Open({other}, kEquipmentBox);
    ASSERT_EQ(BoxQueue::BoxesWaiting(), 2u);
    GameMainManager::Instance()->GameOver(true);
    Tick();

    const auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->equited_data_list.Contains(kWornPistol));
    EXPECT_FALSE(saved->equit_local_data_list.Contains(kWornPistol)) << "worn and in the package at once";
    EXPECT_TRUE(saved->equit_local_data_list.Contains(other)) << "a new item is credited";
    EXPECT_EQ(saved->coin_num, 10 + price) << "the owned one comes as its price";
}
