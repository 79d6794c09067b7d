/*
 * Remembers which pairs of caller and manager were already logged, so repeated misses write one
 * error until Forget empties the set.
 */
#include "data/Needed.h"

#include <set>
#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace {
// Built on first use, so a call during static initialisation also finds it ready.
std::set<std::pair<std::string_view, std::string_view>>& Reported() {
    static std::set<std::pair<std::string_view, std::string_view>> reported;
    return reported;
}
}  // namespace

void Needed::Missing(std::string_view user, std::string_view manager) {
    // Asked every frame while it is missing: the lookup allocates nothing.
    const std::pair<std::string_view, std::string_view> key(user, manager);
    if (Reported().count(key)) return;
    Reported().insert(key);
    Log::Error(std::string(user) + ": no " + std::string(manager) + " in the scene");
}

void Needed::Forget() { Reported().clear(); }
