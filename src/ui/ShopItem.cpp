/*
 * Takes box_type from the layout, with the current value as the fallback, and finds the button on
 * waking.
 */
#include "ui/ShopItem.h"

#include "platform/json/JsonValue.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"

REGISTER_COMPONENT(ShopItem)

void ShopItem::Load(const JsonValue& f) { box_type = f.Get("box_type").AsInt(box_type); }

void ShopItem::Awake() { open_btn = gameObject()->GetComponent<Button>(); }
