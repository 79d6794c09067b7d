/*
 * Stores texture paths once in a table shared by all materials, so a material carries just an
 * index. Entries are never removed or reordered, which keeps ids valid for the whole run.
 */
#include "platform/render/Material.h"

#include <vector>

namespace {
std::vector<std::string>& Paths() {
    // The empty path takes slot 0, so id 0 means untextured.
    static std::vector<std::string> paths{""};
    return paths;
}
}  // namespace

BlendMode Material::blend() const {
    if (blend_ == BlendMode::Opaque && color_.a < 0.999f) return BlendMode::Alpha;
    return blend_;
}

const std::string& Material::texture() const { return TexturePath(texture_id_); }

void Material::SetTexture(std::string_view resource_path) {
    auto& paths = Paths();
    for (size_t i = 0; i < paths.size(); ++i) {
        if (paths[i] == resource_path) {
            texture_id_ = static_cast<int>(i);
            return;
        }
    }
    paths.emplace_back(resource_path);
    texture_id_ = static_cast<int>(paths.size() - 1);
}

const std::string& Material::TexturePath(int texture_id) {
    const auto& paths = Paths();
    if (texture_id < 0 || texture_id >= static_cast<int>(paths.size())) return paths[0];
    return paths[texture_id];
}
