#pragma once
// Needed is how the run's frame-driven work reaches a manager it cannot do its work without (the
// wave schedule its monster roster, the gems and lightning their skills, the boxes their settings).
// A present manager is returned. A missing one (a scene built without it) still makes the caller
// skip that work, but it is an error the log shows, once for each caller and manager, rather than a
// run that quietly goes on without monsters, bonuses or loot.

#include <string_view>

class Needed {
public:
    // `user` and `manager` are names written in the code (they are kept, not copied).
    template <class M>
    static M* Get(std::string_view user, std::string_view manager) {
        M* m = M::Instance();
        if (!m) Missing(user, manager);
        return m;
    }

    // Logs "<user>: no <manager> in the scene" the first time that pair is missing.
    static void Missing(std::string_view user, std::string_view manager);
    // A new game in the same process (a test) reports afresh.
    static void Forget();
};
