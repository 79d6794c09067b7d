#pragma once
// BoxAction is one drop box on the ground. When the hero runs into it (a collision with a body on
// the layer "Hero") the run pauses, the lid opens (the Animator's "open" = 1, played in real time)
// and one real second later the box choice is asked for with the box's contents; then the box tells
// its manager, which removes it. The template is a solid sphere on the layer "Box" with no Rigidbody.

#include <functional>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Animator;
class GameObject;

class BoxAction : public Behaviour {
public:
    using Callback = std::function<void(GameObject*)>;

    static constexpr double kOpenDelay = 1;  // real seconds

    // Opens the box without the contact checks.
    void InitiativeOpen();
    void SetCallback(Callback fn) { callback = std::move(fn); }
    bool opening() const { return opening_; }

    int box_type = 0;
    std::vector<int> id_list;
    Callback callback;
    Ref<Animator> animator;

    void Awake() override;
    void OnCollisionEnter(Collider* other) override;
    void OnTriggerEnter(Collider* other) override { OnCollisionEnter(other); }

private:
    Routine DelayOpen();
    bool opening_ = false;
};
