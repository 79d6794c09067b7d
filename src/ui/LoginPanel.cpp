/*
 * Takes the player's name or recognises a saved one, then leads to the main panel. Init subscribes
 * CheckName to the data-prepared event; CheckName loads the blocked words into pingbi_text,
 * filters the saved name and decides which controls show. Until it has run, pingbi_text is empty
 * and OnValueChange finds nothing to remove. GetLocalName fetches the save record into gameData
 * anew on each call, and changes to the record go through GameDataManager::Change. The static text
 * functions use no panel state: words and names are folded alike, matched, and the hits cut out of
 * the unfolded text.
 */
#include "ui/LoginPanel.h"

#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "data/LoadDataManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UnicodeText.h"
#include "platform/widgets/Utf8.h"
#include "platform/widgets/Widget.h"
#include "ui/ShowBox.h"
#include "ui/UIMainManager.h"

REGISTER_COMPONENT(LoginPanel)

const char* const LoginPanel::kCadpaText =
    "1、本游戏是一款适合年满12周岁及以上的用户使用的游戏，未成年人应在家长监护下使用游戏产品。\\n\\n"
    "2、本游戏的故事情节、背景设定和场景均为虚构，与现实无关。\\n\\n"
    "3、本游戏设有实名认证系统，认证为未成年人的用户仅可在周五、周六、周日和法定节假日的"
    "20时至21时进行游戏，每日游戏时长为1小时。";

namespace {
std::string TrimRight(std::string s) {
    // Covers '\r' too, so a list with "\r\n" line ends, split at '\n', leaves no stray character
    // on its words.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n' ||
                          s.back() == '\f' || s.back() == '\v'))
        s.pop_back();
    return s;
}
std::string Trim(std::string s) {
    // The right end goes first, so a string of blanks is already empty here and the scan below
    // stops at once.
    s = TrimRight(std::move(s));
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n' || s[i] == '\f' || s[i] == '\v'))
        ++i;
    return s.substr(i);
}
// The text folded for matching, and for each folded code point the text's code point it came from.
// Blank and zero-width characters and combining marks are looked through.
struct Folded {
    std::u32string chars;
    std::vector<size_t> from;
};
// One code point may fold to several or to none. Each result records the same source index, so
// from stays as long as chars and its values never decrease; RemoveBlockedWord relies on both to
// turn a match back into a range of the text.
Folded Fold(const std::u32string& text) {
    Folded folded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (UnicodeText::Blank(text[i])) continue;
        for (char32_t cp : UnicodeText::MatchForm(text[i])) {
            folded.chars.push_back(cp);
            folded.from.push_back(i);
        }
    }
    return folded;
}
}  // namespace

std::string LoginPanel::RemoveBlockedWord(const std::string& text, const std::string& word, bool* found) {
    if (found) *found = false;
    const std::u32string chars = Utf8::Decode(text);
    // The word is folded like the text, since a raw needle with capitals or blanks could not match
    // folded text.
    const std::u32string needle = Fold(Utf8::Decode(word)).chars;
    // A word that folds to nothing would be found at the same position forever, and needle.size()
    // - 1 below would wrap around.
    if (needle.empty()) return text;
    const Folded hay = Fold(chars);
    // Every place the word stands, with whatever blanks sit between its letters, goes.
    std::vector<bool> drop(chars.size(), false);
    // The search resumes after the whole match, so matches do not overlap.
    for (size_t at = hay.chars.find(needle); at != std::u32string::npos; at = hay.chars.find(needle, at + needle.size())) {
        if (found) *found = true;
        // Runs over source indexes, which takes in the characters Fold skipped. With text "xa by"
        // and word "ab", the folded text is "xaby" with from 0, 1, 3, 4; the match at 1 drops
        // indexes 1 to 3 and leaves "xy".
        for (size_t i = hay.from[at]; i <= hay.from[at + needle.size() - 1]; ++i) drop[i] = true;
    }
    std::u32string kept;
    for (size_t i = 0; i < chars.size(); ++i)
        if (!drop[i]) kept.push_back(chars[i]);
    return Utf8::Encode(kept);
}

// Each word is removed from what the previous one left. Trimming comes last because a removal can
// bare a blank at an end: "Tom ab" without "ab" is "Tom ", which then becomes "Tom".
std::string LoginPanel::CleanName(const std::string& name, const std::vector<std::string>& blocked) {
    std::string text = Utf8::Encode(UnicodeText::CleanTyped(Utf8::Decode(name, true)));
    for (const std::string& word : blocked)
        if (!word.empty()) text = RemoveBlockedWord(text, word, nullptr);
    std::u32string chars = Utf8::Decode(text);
    size_t begin = 0, end = chars.size();
    while (begin < end && UnicodeText::Blank(chars[begin])) ++begin;
    while (end > begin && UnicodeText::Blank(chars[end - 1])) --end;
    return Utf8::Encode(chars.substr(begin, end - begin));
}

// "foo\r\na | b" gives "foo", "a" and "b". Empty lines and empty parts, as in "a|", are returned
// as empty words, so users of the list have to skip those.
std::vector<std::string> LoginPanel::ParseBlockedWords(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    // The test admits start equal to text.size(): text ending in '\n' yields one last empty word,
    // and empty text yields a single empty word.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = TrimRight(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (line.find('|') != std::string::npos) {
            size_t p = 0;
            while (true) {
                size_t bar = line.find('|', p);
                words.push_back(Trim(line.substr(p, bar == std::string::npos ? std::string::npos : bar - p)));
                if (bar == std::string::npos) break;
                p = bar + 1;
            }
        } else {
            // A line without a bar is trimmed on the right only; blanks before the word stay in
            // it, and Fold looks through them when matching.
            words.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return words;
}

void LoginPanel::Init() {
    PanelBase::Init();
    input_panel = GetTransform("InputField");
    // The input field sits on input_panel itself, so hiding that object hides the field as well.
    showNameText = Widget<InputField>(input_panel.Get());
    begin_btn = Widget<Button>(GetTransform("begin_btn"));
    create_btn = Widget<Button>(GetTransform("create_btn"));
    change_btn = Widget<Button>(GetTransform("change_btn"));
    cadpaBtn = Widget<Button>(GetTransform("cadpa_btn"));
    cadpa_panel = GetTransform("cadpa");
    cadpa_close_btn = Widget<Button>(GetTransform("cadpa/close_btn"));
    cadpa_txt = Widget<Text>(GetTransform("cadpa/Text"));
    data_prepare_token_ =
        GlobalAction::DataPrepareAction.Subscribe([this](std::shared_ptr<GameData> data) { CheckName(data); });
}

void LoginPanel::SetListener() {
    PanelBase::SetListener();
    // Keeps each token together with its button, because RemoveListener must hand the token back
    // to the same button. A button the layout lacks is skipped.
    auto hook = [this](const Ref<Button>& b, void (LoginPanel::*fn)()) {
        if (Button* button = b.Get()) hooks_.push_back({b, button->onClick.Subscribe([this, fn] { (this->*fn)(); })});
    };
    hook(begin_btn, &LoginPanel::OnBeginBtnListener);
    hook(create_btn, &LoginPanel::OnCreateBtnListener);
    hook(change_btn, &LoginPanel::OnChangeBtnListener);
    hook(cadpaBtn, &LoginPanel::OnCadpaBtnListener);
    hook(cadpa_close_btn, &LoginPanel::OnCloseCadpaBtnListener);
    if (InputField* input = showNameText.Get()) {
        value_token_ = input->onValueChanged.Subscribe([this](const std::string& s) { OnValueChange(s); });
        // A separate flag records that value_token_ came from a real subscription, so
        // RemoveListener does not pass on an unset token.
        value_hooked_ = true;
    }
}

void LoginPanel::RemoveListener() {
    PanelBase::RemoveListener();
    for (Hook& h : hooks_)
        if (Button* b = h.button.Get()) b->onClick.Unsubscribe(h.token);
    hooks_.clear();
    if (value_hooked_)
        if (InputField* input = showNameText.Get()) input->onValueChanged.Unsubscribe(value_token_);
    value_hooked_ = false;
    // The event hub outlives the screen; a destroyed screen must not be called.
    if (data_prepare_token_) GlobalAction::DataPrepareAction.Unsubscribe(data_prepare_token_);
    data_prepare_token_ = 0;
}

void LoginPanel::LoadBlockedWords() {
    // Cleared first, so that a second CheckName does not double the list and a failed load leaves
    // no old words behind.
    pingbi_text.clear();
    auto text = Resources::LoadText("Text/pingbi");
    if (!text) return;  // no list: typing is not filtered
    for (std::string& w : ParseBlockedWords(*text)) pingbi_text.push_back(std::move(w));
}

// The record passed in is not used; GetLocalName fetches the current one from the manager. The
// word list must be loaded before the saved name is cleaned, and the cleaning must be done before
// the controls are chosen.
void LoginPanel::CheckName(const std::shared_ptr<GameData>&) {
    // What happened to the save (salvaged, unreadable, not saved this time), said once, first.
    if (GameDataManager* save = GameDataManager::Instance(); save && !save->notice().empty())
        if (ShowBox* box = ShowBox::Instance()) box->SetShowBox(save->notice(), kSaveNoticeSeconds);
    LoadBlockedWords();
    // A name saved by an earlier version went through none of today's filters: what remains of it
    // after them is kept, and a name of which nothing remains is asked for again.
    GetLocalName();
    if (gameData && gameData->player_name) {
        const std::string cleaned = CleanName(*gameData->player_name, pingbi_text);
        // The record is changed only if the filter altered the name, so a name that passes causes
        // no write.
        if (cleaned != *gameData->player_name) {
            Log::Debug("the saved name did not pass the name filter; what remains of it is kept");
            GameDataManager::Change(gameData.get(), [&](GameData& d) {
                if (cleaned.empty()) d.player_name.reset();
                else d.player_name = cleaned;
            });
        }
    }
    // Reads the record again after the change above: a name that was reset counts as missing here,
    // and the naming form is shown.
    const bool returning = IsCreateName();
    if (GameObject* g = input_panel.Get()) g->SetActive(!returning);
    if (Button* b = change_btn.Get()) b->gameObject()->SetActive(!returning);
    if (Button* b = create_btn.Get()) b->gameObject()->SetActive(!returning);
    if (returning) BeginGame();
    else if (Button* b = begin_btn.Get()) b->gameObject()->SetActive(false);
}

// Makes the offer at most once per panel object. While no pad is connected, the form is hidden or
// the input holds text, it returns without using up the offer and tries again on a later update.
void LoginPanel::PanelUpdate() {
    if (name_offered_ || Input::gamepadCount() == 0) return;
    InputField* input = showNameText.Get();
    GameObject* form = input_panel.Get();
    if (!input || !form || !form->activeInHierarchy() || !input->text().empty()) return;
    // Set before the name is fetched, so an empty result is not retried on each update.
    name_offered_ = true;
    const std::string name = GetRandomName();
    if (name.empty()) return;
    Log::Debug("a name is offered for the pad: " + name);
    input->SetText(name);
}

// Callers also use this for its side effect of refreshing gameData, which becomes null without a
// manager. An empty result can mean no manager, no record or no name.
std::string LoginPanel::GetLocalName() {
    GameDataManager* manager = GameDataManager::Instance();
    gameData = manager ? manager->GetGameData() : nullptr;
    if (!gameData || !gameData->player_name) return "";
    return *gameData->player_name;
}

// True when a name already exists, not when one has to be created.
bool LoginPanel::IsCreateName() { return !GetLocalName().empty(); }

std::string LoginPanel::GetRandomName() {
    LoadDataManager* data = LoadDataManager::Instance();
    return data ? data->GetRandomName(JsonNames::random_name) : "";
}

// Only shows the begin button; the main panel opens when that button is pressed.
void LoginPanel::BeginGame() {
    if (Button* b = begin_btn.Get()) b->gameObject()->SetActive(true);
}

void LoginPanel::OnValueChange(const std::string& input_str) {
    for (const std::string& word : pingbi_text) {
        bool found = false;
        if (word.empty()) continue;
        RemoveBlockedWord(input_str, word, &found);
        if (!found) continue;
        Log::Debug("包含敏感词汇:" + word + ",需要进行替换");
        if (ShowBox* box = ShowBox::Instance()) box->SetShowBox("包含敏感词汇:" + word, 2);
        // Words are looked for in input_str but cut from the field's current text, so removals add
        // up. With "foo" and "bar" blocked, "xfooybar" becomes "xybar" and then "xy"; cutting from
        // input_str instead would bring "foo" back.
        if (InputField* input = showNameText.Get()) input->SetText(RemoveBlockedWord(input->text(), word, nullptr));
    }
}

void LoginPanel::OnBeginBtnListener() {
    if (Button* b = begin_btn.Get()) b->gameObject()->SetActive(false);
    Close();
    if (UIMainManager* ui = UIMainManager::Instance()) ui->OpenPanel(Define::PanelName::MainPanel);
}

void LoginPanel::OnCreateBtnListener() {
    PlaySound();
    InputField* input = showNameText.Get();
    // A name of spaces alone, or one the filters leave nothing of, is no name.
    const std::string name = CleanName(input ? input->text() : "", pingbi_text);
    // The name was cleaned again because OnValueChange removes blocked words but trims nothing.
    // Returning here leaves the form as it was, so the player can try another name.
    if (name.empty()) {
        if (ShowBox* box = ShowBox::Instance()) box->SetShowBox("名称不能为空！");
        return;
    }
    if (Button* b = create_btn.Get()) b->gameObject()->SetActive(false);
    if (UIMainManager* ui = UIMainManager::Instance()) ui->OpenPanel(Define::PanelName::MainPanel);
    GetLocalName();  // fetches the record
    if (gameData) {
        GameDataManager::Change(gameData.get(), [&](GameData& d) { d.player_name = name; });
    }
    Close();
}

void LoginPanel::OnChangeBtnListener() {
    PlaySound();
    const std::string name = GetRandomName();
    // With no name to propose, the text already in the input is kept.
    if (name.empty()) {
        Log::Debug("random name json error");
        return;
    }
    Log::Debug(name);
    if (InputField* input = showNameText.Get()) input->SetText(name);
}

void LoginPanel::OnCadpaBtnListener() {
    PlaySound();
    // The badge is hidden while the notice is open; OnCloseCadpaBtnListener brings it back.
    if (Button* b = cadpaBtn.Get()) b->gameObject()->SetActive(false);
    if (GameObject* p = cadpa_panel.Get()) p->SetActive(true);
    if (Text* t = cadpa_txt.Get()) {
        const std::string raw = kCadpaText;
        std::string text;
        for (size_t i = 0; i < raw.size(); ++i) {
            // kCadpaText holds a backslash and an 'n' as two characters, and the pair becomes one
            // real line break. Going byte by byte does not harm the Chinese text, since the bytes
            // of a multi-byte UTF-8 character are never equal to a backslash. A lone backslash at
            // the end would be copied as it is.
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                text.push_back('\n');
                // Steps over the 'n', which would otherwise be copied after the line break.
                ++i;
            } else {
                text.push_back(raw[i]);
            }
        }
        t->SetText(text);
    }
}

void LoginPanel::OnCloseCadpaBtnListener() {
    PlaySound();
    if (GameObject* p = cadpa_panel.Get()) p->SetActive(false);
    if (Button* b = cadpaBtn.Get()) b->gameObject()->SetActive(true);
}
