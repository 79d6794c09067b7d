#include "platform/res/ComponentRegistry.h"

#include <algorithm>
#include <map>

namespace {
// A function-local static is built on first use, so registrations run by other files' static
// initialisers always find a table.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}
}  // namespace

bool ComponentRegistry::Register(std::string name, Factory factory) {
    // A name registered twice keeps the later factory; the returned true gives the macros a value
    // to initialise their constant with.
    Table()[std::move(name)] = std::move(factory);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    if (it == Table().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [k, v] : Table()) names.push_back(k);
    return names;
}
