#pragma once
// BoxManager turns a dead boss's drop text into boxes: for each "setting;count" entry it draws
// `count` items from the setting's weighted loot list and places a closed box on the ground, 3 units
// further along +x for each entry. Once the end of the run is armed no box is placed: the box choice
// is asked for at once with the draws. Boxes are not pooled; the run controller's Init destroys what
// the last run left. Scene field: "box" (template path, "Item/Box").

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

class GameObject;

class BoxManager : public Behaviour {
public:
    static BoxManager* Instance() { return instance; }

    static constexpr float kBoxSpacing = 3;

    void Init();
    // Boxes for the drop text at the dead monster's position; nothing for an empty text.
    void CreateDrop(std::string_view drop, const Vector3& pos);
    void RemoveDropListener(GameObject* box);
    // `count` weighted draws from the loot list "id;weight|id;weight|..." of that setting.
    static std::vector<int> DrawLoot(int setting_id, int count);

    std::vector<Ref<GameObject>> drop_list;
    std::string box_path = "Item/Box";

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline BoxManager* instance = nullptr;
};
