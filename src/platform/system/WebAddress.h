#pragma once
// WebAddress decides whether a text may be handed to the system's browser. Links come from
// interface texts and other outside data, and the system opener would also run files, mail or
// custom schemes, so only plain web pages pass: http:// or https:// (any letter case) with a host,
// and no spaces or control characters anywhere. SystemShell checks every address with it.

#include <string_view>

struct WebAddress {
    static bool IsAllowed(std::string_view url);
};
