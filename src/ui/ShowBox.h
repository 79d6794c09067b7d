#pragma once
// ShowBox is the one-line notice over every screen ("名称不能为空！"): SetShowBox shows a message for
// a while (1 second unless told otherwise, in scaled time, so a notice raised while the game is
// paused stays until time runs again). A message that arrives while another shows waits its turn
// and then shows for its own time, so no answer to the player is lost; the same text showing or
// already waiting is not queued twice (a button pressed again, a word typed again), and at most
// kMaxWaiting messages wait (more are dropped). Each message pops in briefly as it appears. Its
// scene object sits at the top of the interface canvas with the child "show_box" (hidden while no
// notice shows) and the label "show_box/Text". `Instance()` is set when the object is created.

#include <deque>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class GameObject;
class Text;

class ShowBox : public Behaviour {
public:
    static ShowBox* Instance() { return instance; }
    static constexpr size_t kMaxWaiting = 3;
    // How long the notice of a save that could not be written shows.
    static constexpr float kSaveFailedSeconds = 3;

    void Awake() override;
    void OnDestroy() override;

    void SetShowBox(const std::string& msg);
    void SetShowBox(const std::string& msg, float show_time);

    bool is_show = false;
    float show_time = 1;

    // The text showing now ("" while none), and the messages waiting after it.
    const std::string& showing() const { return showing_; }
    size_t waitingCount() const { return waiting_.size(); }

private:
    uint64_t save_failed_ = 0;
    struct Waiting {
        std::string msg;
        float show_time;
    };
    void Put(const std::string& text, float time);
    Routine HideBox();

    static inline ShowBox* instance = nullptr;
    Ref<Text> msg;
    Ref<GameObject> show_box;
    std::string showing_;
    std::deque<Waiting> waiting_;
};
