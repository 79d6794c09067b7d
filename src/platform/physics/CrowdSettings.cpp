/*
 * Reads the crowd setting from JSON, all or nothing. Load fetches the resource and hands its root
 * to Parse, which fills a local copy and assigns it to the caller only after the checks have
 * passed. A failure on either path leaves the defaults in out and, if asked, a reason in error.
 */
#include "platform/physics/CrowdSettings.h"

#include "platform/res/Resources.h"
#include "platform/scene/Layers.h"

bool CrowdSettings::Load(CrowdSettings& out, std::string* error) {
    out = CrowdSettings();
    std::string reason;
    auto doc = Resources::LoadJson("Physics/layers", &reason);
    if (!doc) {
        if (error) *error = "Physics/layers: " + reason;
        return false;
    }
    return Parse(doc->Root(), out, error);
}

bool CrowdSettings::Parse(const JsonValue& root, CrowdSettings& out, std::string* error) {
    out = CrowdSettings();
    // An absent key is a success with defaults; a key holding null gets past this and fails as not
    // an object.
    if (!root.Has("crowd")) return true;
    JsonValue crowd = root.Get("crowd");
    auto fail = [&](const std::string& why) {
        out = CrowdSettings();
        if (error) *error = "Physics/layers \"crowd\": " + why;
        return false;
    };
    if (!crowd.IsObject()) return fail("not an object");
    CrowdSettings s;
    JsonValue solver = crowd.Get("solver");
    if (!solver.IsString()) return fail("no \"solver\" (\"box2d\" or \"grid\")");
    if (solver.AsStringView() == "grid") {
        s.solver = Solver::kGrid;
    } else if (solver.AsStringView() != "box2d") {
        return fail("unknown solver \"" + solver.AsString() + "\"");
    }
    if (crowd.Has("layer")) {
        JsonValue layer = crowd.Get("layer");
        s.layer = layer.IsString() ? Layers::NameToLayer(layer.AsStringView()) : -1;
        if (s.layer < 0) return fail("\"layer\" names no layer");
    } else if (s.solver == Solver::kGrid) {
        return fail("a grid needs a \"layer\"");
    }
    if (crowd.Has("passes")) {
        JsonValue passes = crowd.Get("passes");
        // IsInt comes first because AsInt would turn 2.5 into 2 and let it pass.
        if (!passes.IsInt() || passes.AsInt() < 1 || passes.AsInt() > 64) return fail("\"passes\" is not 1..64");
        s.passes = passes.AsInt();
    }
    out = s;
    return true;
}
