// The first screen tells the player, once, what happened to a save that was damaged, unreadable,
// unopenable or held by another copy of the game; a sound save says nothing.

#include <filesystem>
#include <functional>
#include <fstream>

#include "UiFixture.h"

#include "data/GameDataManager.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/FolderLock.h"
#include "platform/widgets/Text.h"
#include "ui/ShowBox.h"

namespace {
// Puts the save folder into a chosen state, loads the main scene and reads back what the message
// box shows. The table-driven test drops the world before it replaces the folder and makes a new
// one afterwards, so no case inherits objects or files from the one before. The lock test builds
// no world of its own and takes the folder's lock before the scene loads.
class SaveNoticeTest : public UiFixture {
public:
    std::string Folder() const { return (data_.path() / "save").string(); }
    void WriteSave(const std::string& text) {
        std::filesystem::create_directories(Folder());
        std::ofstream(Folder() + "/GameData.json") << text;
    }
    // A missing box and a hidden one both give an empty string, so text left over in a closed box
    // does not count as a notice.
    std::string Notice() const {
        ShowBox* box = ShowBox::Instance();
        if (!box || !box->is_show) return "";
        return box->gameObject()->Find("show_box/Text")->GetComponent<Text>()->text();
    }
};

TEST_F(SaveNoticeTest, TheFirstScreenSaysWhatHappenedToTheSave) {
    struct Case {
        const char* what;
        std::function<void(SaveNoticeTest&)> make;
        std::string notice;
    };
    const Case cases[] = {
        {"a sound save", [](SaveNoticeTest& t) { t.WriteSave(R"({"player_name":"\u52C7\u8005","coin_num":5})"); }, ""},
        {"two damaged values",
         [](SaveNoticeTest& t) { t.WriteSave(R"({"player_name":"\u52C7\u8005","coin_num":"5","is_music":null})"); },
         GameDataManager::SalvagedNotice(2)},
        {"not JSON", [](SaveNoticeTest& t) { t.WriteSave("{{{"); }, GameDataManager::kNoticeUnreadable},
        {"a folder in its place",
         [](SaveNoticeTest& t) { std::filesystem::create_directories(t.Folder() + "/GameData.json"); },
         GameDataManager::kNoticeCannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DropWorld();
        std::filesystem::remove_all(Folder());
        c.make(*this);
        MakeWorld();
        ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
        TickSeconds(0.6);
        EXPECT_EQ(Notice(), c.notice);
        TickSeconds(3);
        EXPECT_EQ(Notice(), c.notice);  // long enough to read
        // This makes 5.1 s of ticks since loading: the notice must still stand at 3.6 s and be
        // gone by now.
        TickSeconds(1.5);
        EXPECT_EQ(Notice(), "");
    }
}

TEST_F(SaveNoticeTest, ASecondCopySaysItWillNotSave) {
    std::filesystem::create_directories(Folder());
    // Kept in a local until the test ends, so the lock is still held while the scene loads.
    auto first = FolderLock::TryTake(Folder() + "/" + GameDataManager::lock_name);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
    TickSeconds(0.6);
    EXPECT_EQ(Notice(), GameDataManager::kNoticeSecondCopy);
}
}  // namespace
