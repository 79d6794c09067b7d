#pragma once
// ShopItem is one box of the shop: which wheel it opens (box_type, the `type` of the shop rows that
// fill it; 3 marks a box not yet available) and its open button (the button on its own object).
// ShopPanel collects the boxes when it is first started and binds their buttons.
// Layout field: "box_type".

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Button;

class ShopItem : public Behaviour {
public:
    static constexpr int kComingSoon = 3;

    void Load(const JsonValue& fields) override;
    void Awake() override;

    int box_type = 0;
    Ref<Button> open_btn;
};
