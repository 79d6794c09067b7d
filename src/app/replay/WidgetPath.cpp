/*
 * Turns an object into a path and back. Of climbs from the object through its parents, putting one
 * segment in front per level, until a registered panel or a root ends the climb; Resolve starts
 * from that panel or from the world's roots and walks the segments down again. Segment writes and
 * Step reads the same format, so a change to one must be matched in the other. Numbers come from
 * sibling order, so a path finds its object again only while that order holds.
 */
#include "app/replay/WidgetPath.h"

#include <charconv>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "ui/PanelBase.h"
#include "ui/UIMainManager.h"

namespace {
// The name `object` is registered under when it carries a registered panel; "" otherwise.
std::string RegisteredPanel(const GameObject* object) {
    UIMainManager* ui = UIMainManager::Instance();
    if (!ui) return {};
    for (const auto& c : object->components())
        if (auto* panel = dynamic_cast<PanelBase*>(c.get()))
            for (const auto& [name, ref] : ui->panels())
                if (ref.Get() == panel) return name;
    return {};
}

// Siblings card, icon, card give "card", "icon" and "card#1"; a third sibling named "a/b" gives
// "#2", because Resolve would split its name at the slash.
std::string Segment(const GameObject* object, const std::vector<GameObject*>& siblings) {
    const std::string& name = object->name();
    size_t index = 0, same_before = 0;
    for (; index < siblings.size() && siblings[index] != object; ++index)
        if (siblings[index]->name() == name) ++same_before;
    if (name.empty() || name.find_first_of("/#") != std::string::npos) return "#" + std::to_string(index);
    return same_before == 0 ? name : name + "#" + std::to_string(same_before);
}

// The child of `siblings` that one segment names, or null.
GameObject* Step(const std::vector<GameObject*>& siblings, std::string_view segment) {
    const size_t hash = segment.find('#');
    size_t number = 0;
    if (hash != std::string_view::npos) {
        // The whole rest of the segment must be digits: "card#" and "card#1x" name nothing.
        const std::string_view digits = segment.substr(hash + 1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return nullptr;
    }
    if (hash == 0) return number < siblings.size() ? siblings[number] : nullptr;
    const std::string_view name = segment.substr(0, hash);
    // The count drops only on a matching name, so "card#1" passes the first card and returns the
    // second; with no '#' it starts at 0 and the first match wins.
    for (GameObject* g : siblings)
        if (g->name() == name && number-- == 0) return g;
    return nullptr;
}
}  // namespace

std::string WidgetPath::Of(const GameObject* object) {
    std::string path;
    for (const GameObject* g = object; g; g = g->parent()) {
        std::string panel = RegisteredPanel(g);
        // The object's own panel counts too, and then the path is the panel name alone.
        if (!panel.empty()) return path.empty() ? panel : panel + "/" + path;
        const std::vector<GameObject*>* siblings = g->parent() ? &g->parent()->children() : nullptr;
        std::string segment;
        if (siblings) {
            segment = Segment(g, *siblings);
        } else if (World* world = g->world()) {
            segment = Segment(g, world->roots());
        } else {
            segment = g->name();
        }
        path = path.empty() ? segment : segment + "/" + path;
    }
    return "/" + path;
}

// `error` must point to a string; it is written only when null is returned.
GameObject* WidgetPath::Resolve(const std::string& path, const World& world, std::string* error) {
    std::string_view rest = path;
    GameObject* at = nullptr;
    const std::vector<GameObject*>* siblings = nullptr;
    if (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
        siblings = &world.roots();
    } else {
        const size_t slash = rest.find('/');
        const std::string panel_name(rest.substr(0, slash));
        UIMainManager* ui = UIMainManager::Instance();
        PanelBase* panel = ui ? ui->GetPanel(panel_name) : nullptr;
        if (!panel) {
            *error = "no panel named \"" + panel_name + "\"";
            return nullptr;
        }
        at = panel->gameObject();
        if (slash == std::string_view::npos) return at;
        rest.remove_prefix(slash + 1);
        siblings = &at->children();
    }
    while (true) {
        const size_t slash = rest.find('/');
        // Without a further slash substr takes all that is left, which makes this the last
        // segment.
        at = Step(*siblings, rest.substr(0, slash));
        if (!at) {
            *error = "nothing at \"" + path + "\"";
            return nullptr;
        }
        if (slash == std::string_view::npos) return at;
        rest.remove_prefix(slash + 1);
        siblings = &at->children();
    }
}
