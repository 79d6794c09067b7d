#pragma once
// LoginPanel is the first screen: it waits for the save record and then shows either the begin
// button (a returning player, whose save holds a name) or the naming form (a new player): the name
// input, whose text is cleaned of blocked words as it is typed, a button proposing a random name and
// the create button. An age-rating notice opens over it from its badge. Begin and create lead to the
// hub. It is also where the player first hears of trouble with the save (the save manager's notice).
//
// Blocked words match whatever the case and width ("ＡＢ" and "Ab" are "ab"), accents and other
// combining marks ("ádmin" is "admin") and through spaces and zero-width characters put between
// their letters ("a b" is "ab"); removing a word removes those in-between characters with it. A name
// is saved filtered and trimmed, and a saved name is filtered again when it is read. A player with a
// game pad (and no keyboard to type with) is offered a random name in the input once a pad is
// connected, so create takes them on. It is a direct child of the panel manager in the main scene;
// its layout is res/UI/LoginPanel.

#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "platform/input/CallbackList.h"
#include "platform/scene/Ref.h"
#include "ui/PanelBase.h"

class Button;
class InputField;
class Text;

class LoginPanel : public PanelBase {
public:
    void Init() override;
    void SetListener() override;
    void RemoveListener() override;
    void PanelUpdate() override;

    void CheckName(const std::shared_ptr<GameData>& gameData);
    std::string GetLocalName();
    bool IsCreateName();
    std::string GetRandomName();
    void BeginGame();
    void OnValueChange(const std::string& input_str);
    void OnBeginBtnListener();
    void OnCreateBtnListener();
    void OnChangeBtnListener();
    void OnCadpaBtnListener();
    void OnCloseCadpaBtnListener();

    // Reads the blocked-word text: lines, each either one word or words separated by "|".
    static std::vector<std::string> ParseBlockedWords(const std::string& text);
    // `text` without every occurrence of `word` (matched as above); `found` tells whether one was.
    static std::string RemoveBlockedWord(const std::string& text, const std::string& word, bool* found);
    // A name as the game keeps it: broken UTF-8 and the characters that never enter a field
    // dropped, every blocked word removed, blanks at either end trimmed. Empty: no name.
    static std::string CleanName(const std::string& name, const std::vector<std::string>& blocked);
    // How long the save notice stays: it says what happened to the player's progress.
    static constexpr float kSaveNoticeSeconds = 4;
    // The notice text as written, with "\n" for its line breaks.
    static const char* const kCadpaText;

    Ref<GameObject> input_panel;
    Ref<InputField> showNameText;
    Ref<Button> begin_btn, create_btn, change_btn, cadpaBtn;
    Ref<GameObject> cadpa_panel;
    Ref<Button> cadpa_close_btn;
    Ref<Text> cadpa_txt;
    std::shared_ptr<GameData> gameData;
    std::vector<std::string> pingbi_text;

private:
    void LoadBlockedWords();
    bool name_offered_ = false;
    uint64_t data_prepare_token_ = 0;
    struct Hook {
        Ref<Button> button;
        CallbackToken token;
    };
    std::vector<Hook> hooks_;
    CallbackToken value_token_ = 0;
    bool value_hooked_ = false;
};
