#pragma once
// ItemCell holds what the cells of the equipment and recycling lists share: finding a cell's
// background, picture, outline and button by their child names, showing a picture fitted to a size,
// and the quality frame of an item. EquitItem, EquitComItem and RecycleItem use it.

#include <memory>
#include <string>

#include "platform/scene/Ref.h"

class Button;
class EquitData;
class GameObject;
class UiImage;
struct Sprite;

class ItemCell {
public:
    // "bg", "icon", "outline" below the cell and the button on it. A picture with nothing to show
    // draws nothing (a blank cell), rather than a white square.
    static void Find(GameObject* cell, Ref<UiImage>& bg, Ref<UiImage>& icon, Ref<UiImage>& outline, Ref<Button>& button);
    // The sprite at native size, then fitted so its longer side is `fit` units (no fitting for 0).
    static void SetIcon(UiImage* image, std::shared_ptr<Sprite> sprite, float fit);
    // The frame sprite named by the quality's decimal text in the atlas "icon_bg".
    static std::shared_ptr<Sprite> QualitySprite(int quality);
    // The frame an owned item shows wherever it is (worn slot, package, recycling): the three
    // signature badges their own, every other item the frame of its quality.
    static std::shared_ptr<Sprite> ItemFrame(const EquitData& ed);
    // A sprite of the atlas "icon_bg" at native size ("kuang", "xuanzhongkuang").
    static void SetFrame(UiImage* image, const std::string& name);
    static void Show(GameObject* g, bool shown);
};
