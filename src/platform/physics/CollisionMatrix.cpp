/*
 * Builds the table of layer pairs that meet, one 32-bit row per layer. Load fetches the document
 * and Parse turns its name pairs into layer numbers, which Set records. A bad entry makes the
 * result false but does not stop the rest from being read.
 */
#include "platform/physics/CollisionMatrix.h"

#include "platform/res/Resources.h"
#include "platform/scene/Layers.h"

CollisionMatrix CollisionMatrix::All() {
    CollisionMatrix m;
    m.rows_.fill(~0u);
    return m;
}

// Writes both rows to keep the table symmetric: Set(3, 5, true) sets bit 5 of row 3 and bit 3 of
// row 5.
void CollisionMatrix::Set(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

bool CollisionMatrix::Load(CollisionMatrix& out, std::string* error) {
    std::string reason;
    auto doc = Resources::LoadJson("Physics/layers", &reason);
    // Returning here leaves `out` as the caller passed it.
    if (!doc) {
        if (error) *error = "Physics/layers: " + reason;
        return false;
    }
    return Parse(doc->Root(), out, error);
}

bool CollisionMatrix::Parse(const JsonValue& root, CollisionMatrix& out, std::string* error) {
    // Cleared before any check, so a missing list leaves no pairs from earlier contents.
    out = None();
    JsonValue list = root.Get("collisions");
    if (!list.IsArray()) {
        if (error) *error = "Physics/layers: no \"collisions\" list";
        return false;
    }
    bool ok = true;
    // Gathers every bad entry, so one message covers them all.
    std::string problems;
    for (size_t i = 0; i < list.Size(); ++i) {
        JsonValue pair = list[i];
        if (!pair.IsArray() || pair.Size() != 2 || !pair[0].IsString() || !pair[1].IsString()) {
            ok = false;
            problems += " entry " + std::to_string(i) + " is not a pair of layer names;";
            continue;
        }
        int a = Layers::NameToLayer(pair[0].AsStringView());
        int b = Layers::NameToLayer(pair[1].AsStringView());
        if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) {
            ok = false;
            problems += " entry " + std::to_string(i) + " names an unknown layer \"" +
                        (a < 0 ? pair[0].AsString() : pair[1].AsString()) + "\";";
            continue;
        }
        out.Set(a, b, true);
    }
    if (!ok && error) *error = "Physics/layers \"collisions\":" + problems;
    return ok;
}
