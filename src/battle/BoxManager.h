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
    // What one drop text may ask for: no table comes near these, and a text from outside (a script,
    // a recording) must not make the game draw or place without end.
    static constexpr size_t kMaxDropText = 256;
    static constexpr size_t kMaxBoxesPerDrop = 8;  // entries
    static constexpr int kMaxLootPerBox = 10;      // an entry's count

    // Empty when `drop` stays within those bounds, else why not. Entries that are no "setting;count"
    // are not its business (CreateDrop leaves them out with a warning).
    static std::string CheckDrop(std::string_view drop);

    void Init();
    // Boxes for the drop text at the dead monster's position; nothing for an empty text, nor for one
    // that CheckDrop refuses.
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
