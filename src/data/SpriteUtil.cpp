/*
 * Looks pictures up by name in two caches that fill on first request, one holding whole atlases
 * and the other the sprite lists of sheets. Both lookups return null instead of failing, and the
 * sizing helper accepts an image without a picture, so results can be passed on unchecked.
 */
#include "data/SpriteUtil.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SpriteAtlas.h"
#include "platform/widgets/UiImage.h"

std::shared_ptr<Sprite> SpriteUtil::GetSpriteFromAtlas(const std::string& altas, const std::string& sp_name) {
    // No name, no picture: nothing is loaded for it (monsters' gems and empty table cells ask so).
    if (sp_name.empty()) return nullptr;
    auto it = sp_atlas.find(altas);
    if (it == sp_atlas.end()) {
        std::string error;
        auto atlas = SpriteAtlas::Load("Atlas/" + altas, &error);
        if (!atlas) Log::Warning("atlas " + altas + " not loaded: " + error);
        // A failed load is stored as a null atlas, so the warning is logged once per name and
        // later calls end at the null test below.
        it = sp_atlas.emplace(altas, atlas).first;
    }
    return it->second ? it->second->Get(sp_name) : nullptr;
}

std::shared_ptr<Sprite> SpriteUtil::GetSprite(const std::string& altas, const std::string& sp_name) {
    if (sp_name.empty()) return nullptr;
    auto it = sprites.find(altas);
    if (it == sprites.end()) {
        std::string error;
        auto sheet = SpriteAtlas::Load("Texture/" + altas, &error);
        if (!sheet) Log::Warning("picture sheet " + altas + " not loaded: " + error);
        // A missing sheet is kept as an empty list, which the search below simply runs through.
        it = sprites.emplace(altas, sheet ? sheet->sprites() : std::vector<std::shared_ptr<Sprite>>{}).first;
    }
    // Sheet sprites are matched with their file extension, so callers pass the bare name.
    const std::string wanted = sp_name + ".png";
    for (const auto& sp : it->second)
        if (sp->name == wanted) return sp;
    return nullptr;
}

void SpriteUtil::SetSpriteFit(UiImage* image, float fit_num) {
    if (!image || !image->sprite()) return;
    auto* rt = image->GetComponent<RectTransform>();
    if (!rt) return;
    Vector2 s = image->sprite()->size();
    if (s.x <= 0 || s.y <= 0) return;
    // A 200 x 100 picture with fit_num 50 gives k = 0.25 and a size of 50 x 25.
    const float k = fit_num / std::max(s.x, s.y);
    rt->SetSize(s * k);
}
