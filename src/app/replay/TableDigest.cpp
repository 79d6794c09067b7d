#include "app/replay/TableDigest.h"

#include "app/replay/Fnv1a.h"
#include "data/EffectTable.h"
#include "data/JsonNames.h"
#include "platform/res/Resources.h"

std::string TableDigest::Current() {
    Fnv1a hash;
    for (JsonNames name : kAllJsonNames) {
        const std::string path = "Json/" + std::string(JsonNamesToString(name));
        hash.Add(path);
        if (auto text = Resources::LoadText(path)) hash.Add(*text);
        else hash.Add("missing");
    }
    // How skills and talents act is a rule table too: a recording made under other effects would
    // play differently, so it is refused up front like one made under other tables.
    hash.Add(EffectTable::kPath);
    if (auto text = Resources::LoadText(EffectTable::kPath)) hash.Add(*text);
    else hash.Add("missing");
    return hash.Hex();
}
