// The login screen on the real main scene: the new player's naming form and the returning player's
// begin button, blocked words removed as they are typed, the empty name refused, the random name,
// the age-rating notice, and the notice box it speaks through.

#include "UiFixture.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "data/GameDataManager.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Utf8.h"
#include "services/UISound.h"
#include "ui/LoginPanel.h"
#include "ui/ShowBox.h"
#include "ui/UIMainManager.h"

class LoginPanelTest : public UiFixture {
protected:
    void Start() {
        ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
        TickSeconds(1);
        ui_mgr_ = UIMainManager::Instance();
        ASSERT_NE(ui_mgr_, nullptr);
        login_ = dynamic_cast<LoginPanel*>(ui_mgr_->GetPanel(Define::PanelName::LoginPanel));
        ASSERT_NE(login_, nullptr);
    }
    bool Shown(const char* path) const {
        GameObject* g = login_->GetTransform(path);
        return g && g->activeInHierarchy();
    }
    bool Open(Define::PanelName name) const {
        PanelBase* p = ui_mgr_->GetPanel(name);
        return p && p->gameObject()->activeInHierarchy();
    }
    std::string Notice() const {
        ShowBox* box = ShowBox::Instance();
        if (!box || !box->is_show) return "";
        return box->gameObject()->Find("show_box/Text")->GetComponent<Text>()->text();
    }
    InputField* Input() const { return login_->showNameText.Get(); }
    void Type(const std::string& text) {
        Input()->Focus();
        for (char32_t c : Utf8::Decode(text)) Input()->InsertText(Utf8::Encode(std::u32string(1, c)));
    }
    void Click(const char* path) { login_->GetTransform(path)->GetComponent<Button>()->Click(); }

    UIMainManager* ui_mgr_ = nullptr;
    LoginPanel* login_ = nullptr;
};

TEST(BlockedWords, LinesAreWordsOrBarSeparatedTrimmedWords) {
    EXPECT_EQ(LoginPanel::ParseBlockedWords("ab | cd\r\nab cd\n\nx||y\n  lone  \n"),
              (std::vector<std::string>{"ab", "cd", "ab cd", "", "x", "", "y", "  lone", ""}));
}

// Headless, the screen is laid out and answers taps from its sprites' rectangles; the atlas
// pictures behind them (the 1024 x 1024 frames and buttons) are never decoded.
TEST_F(LoginPanelTest, HeadlessTheLoginScreenNeverDecodesItsPictures) {
    const std::filesystem::path generated = std::filesystem::path(GAME_BINARY).parent_path() / "res_gen";
    Resources::SetRoots({res_.str(), generated.string()});
    Start();
    std::vector<UiImage*> images;
    login_->gameObject()->GetComponentsInChildren(images, true);
    int from_atlas = 0;
    for (UiImage* image : images) {
        const std::shared_ptr<Sprite> sp = image->sprite();
        if (!sp || sp->texture->name().rfind("Atlas/", 0) != 0) continue;
        ++from_atlas;
        EXPECT_FALSE(sp->texture->pixelsRead()) << image->gameObject()->name() << " " << sp->texture->name();
        EXPECT_GT(sp->w, 0);
    }
    EXPECT_GE(from_atlas, 2);  // the naming form's buttons at least
    Click("change_btn");
    EXPECT_FALSE(Input()->text().empty());
}

TEST_F(LoginPanelTest, ANewPlayerSeesTheNamingFormAndBlockedWordsVanishAsTyped) {
    WriteResource("Text/pingbi.txt", "ab\nzz | qq\n");
    Start();
    EXPECT_TRUE(Shown("InputField"));
    EXPECT_TRUE(Shown("change_btn"));
    EXPECT_TRUE(Shown("create_btn"));
    EXPECT_FALSE(Shown("begin_btn"));
    EXPECT_TRUE(Shown("cadpa_btn"));
    // The last line feed leaves an empty last line: an empty word, which never matches.
    EXPECT_EQ(login_->pingbi_text, (std::vector<std::string>{"ab", "zz", "qq", ""}));

    Type("xaby");
    EXPECT_EQ(Input()->text(), "xy");
    EXPECT_EQ(CountLogged("包含敏感词汇:ab,需要进行替换"), 1);
    EXPECT_EQ(Notice(), "包含敏感词汇:ab");
    // The notice stays two seconds; a second blocked word meanwhile is removed, and its notice
    // follows once the first has had its time.
    TickSeconds(1.5);
    Type("qq");
    EXPECT_EQ(Input()->text(), "xy");
    EXPECT_EQ(Notice(), "包含敏感词汇:ab");
    TickSeconds(0.6);
    EXPECT_EQ(Notice(), "包含敏感词汇:qq");
    TickSeconds(2.1);
    EXPECT_EQ(Notice(), "");
    // Matching ignores case (more in NameInputTest); removal can join a new blocked word, removed in turn.
    Input()->SetText("");
    Type("xAB");
    EXPECT_EQ(Input()->text(), "x");
    Input()->SetText("");
    Input()->SetText("aabb");
    EXPECT_EQ(Input()->text(), "");
}

TEST_F(LoginPanelTest, AnEmptyNameIsRefusedAndANameIsCreatedAndSaved) {
    WriteResource("Text/pingbi.txt", "ab\n");
    Start();
    const long sounds = UISound::requests();
    // A name that became empty by removal cannot be created.
    Type("ab");
    EXPECT_EQ(Input()->text(), "");
    TickSeconds(2.1);
    Click("create_btn");
    EXPECT_EQ(Notice(), "名称不能为空！");
    EXPECT_TRUE(Shown("create_btn"));
    EXPECT_FALSE(Open(Define::PanelName::MainPanel));
    EXPECT_FALSE(GameDataManager::Instance()->GetGameData()->player_name.has_value());
    EXPECT_EQ(UISound::requests() - sounds, 1);

    Type("勇者");
    Click("create_btn");
    EXPECT_FALSE(login_->gameObject()->activeSelf());
    EXPECT_TRUE(Open(Define::PanelName::MainPanel));
    EXPECT_EQ(GameDataManager::Instance()->GetGameData()->player_name.value_or(""), "勇者");
    GameDataManager::Instance()->Flush();
    std::ifstream saved(data_.path() / "save" / "GameData.json");
    std::string file((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(file.find(R"("player_name":"\u52C7\u8005")"), std::string::npos) << file;

    // Started again with that save: a returning player, who sees only the begin button.
    DropWorld();
    MakeWorld();
    Start();
    EXPECT_TRUE(Shown("begin_btn"));
    EXPECT_FALSE(Shown("InputField"));
    EXPECT_FALSE(Shown("change_btn"));
    EXPECT_FALSE(Shown("create_btn"));
    EXPECT_FALSE(login_->pingbi_text.empty());  // loaded for a returning player too: the saved name is filtered
    const long before_begin = UISound::requests();
    Click("begin_btn");
    EXPECT_EQ(UISound::requests(), before_begin);  // begin plays no click
    EXPECT_FALSE(login_->gameObject()->activeSelf());
    EXPECT_TRUE(Open(Define::PanelName::MainPanel));
}

TEST_F(LoginPanelTest, ANameOfBlanksIsRefusedAndANameIsSavedTrimmed) {
    WriteResource("Text/pingbi.txt", "admin\n");
    Start();
    for (const char* blank : {"   ", "\u3000\u00A0 ", "adm\u0301in"}) {
        Input()->SetText(blank);
        Click("create_btn");
        EXPECT_FALSE(GameDataManager::Instance()->GetGameData()->player_name.has_value()) << blank;
        EXPECT_TRUE(Shown("create_btn")) << blank;
    }
    Input()->SetText("  勇者 ");
    Click("create_btn");
    EXPECT_EQ(GameDataManager::Instance()->GetGameData()->player_name.value_or(""), "勇者");
}

TEST_F(LoginPanelTest, ANameSavedByAnEarlierVersionIsFilteredWhenRead) {
    WriteResource("Text/pingbi.txt", "admin\n");
    struct Case {
        const char* what;
        std::string saved;  // as the JSON text holds it
        std::optional<std::string> kept;
    };
    const Case cases[] = {
        {"a bidi override and a blocked word with an accent", R"(\u202Eadm\u0301in\u52C7\u8005 )", "勇者"},
        {"private use and noncharacters", R"(\uE000a\uFDD0b)", "ab"},
        {"nothing remains: asked again", R"( \u200B\u3000)", std::nullopt},
        {"a clean name stays as it is", R"(\u52C7\u8005)", "勇者"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DropWorld();
        std::filesystem::create_directories(data_.path() / "save");
        std::ofstream(data_.path() / "save" / "GameData.json") << R"({"player_name":")" << c.saved << R"("})";
        MakeWorld();
        Start();
        EXPECT_EQ(GameDataManager::Instance()->GetGameData()->player_name, c.kept);
        EXPECT_EQ(Shown("begin_btn"), c.kept.has_value());
        EXPECT_EQ(Shown("create_btn"), !c.kept.has_value());
    }
}

TEST_F(LoginPanelTest, TheRandomNameButtonFillsTheInputThroughTheFilter) {
    Start();
    Click("change_btn");
    const std::string name = Input()->text();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(CountLogged(name), 1);  // the name is written to the log
    // Blocking the very name it proposed empties the input when it is proposed again.
    login_->pingbi_text = {name};
    Input()->SetText("");
    Input()->SetText(name);
    EXPECT_EQ(Input()->text(), "");
}

TEST_F(LoginPanelTest, TheAgeRatingNoticeShowsThreeParagraphsAndCloses) {
    Start();
    Click("cadpa_btn");
    EXPECT_TRUE(Shown("cadpa"));
    EXPECT_FALSE(Shown("cadpa_btn"));
    const std::string text = login_->cadpa_txt->text();
    EXPECT_EQ(text.find("\\n"), std::string::npos);
    size_t paragraphs = 1;
    for (size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at + 2)) ++paragraphs;
    EXPECT_EQ(paragraphs, 3u);
    EXPECT_NE(text.find("12"), std::string::npos);
    Click("cadpa/close_btn");
    EXPECT_FALSE(Shown("cadpa"));
    EXPECT_TRUE(Shown("cadpa_btn"));
}

TEST_F(LoginPanelTest, TheNoticeQueuesMessagesWhileShowingAndWaitsOnScaledTime) {
    Start();
    ShowBox* box = ShowBox::Instance();
    ASSERT_NE(box, nullptr);
    // A message that comes while another shows waits its turn; the same text twice shows once.
    box->SetShowBox("第一条");
    box->SetShowBox("第二条", 2);
    box->SetShowBox("第二条");
    box->SetShowBox("第一条");
    EXPECT_EQ(Notice(), "第一条");
    TickSeconds(1.05);
    EXPECT_EQ(Notice(), "第二条");
    TickSeconds(1.5);
    EXPECT_EQ(Notice(), "第二条") << "it keeps its own time";
    TickSeconds(0.6);
    EXPECT_EQ(Notice(), "");
    // At most a few wait: a burst of messages does not keep the notice up for ever.
    box->SetShowBox("a");
    for (const char* m : {"b", "c", "d", "e", "f"}) box->SetShowBox(m);
    EXPECT_EQ(box->waitingCount(), ShowBox::kMaxWaiting);
    TickSeconds(1.05 * (1 + ShowBox::kMaxWaiting));
    EXPECT_EQ(Notice(), "");
    world_->SetTimeScale(0);
    box->SetShowBox("暂停中");
    TickSeconds(3);
    EXPECT_EQ(Notice(), "暂停中");
    world_->SetTimeScale(1);
    TickSeconds(1.05);
    EXPECT_EQ(Notice(), "");
}
