#pragma once
// ComponentRegistry maps the component type names written in template, scene and layout files
// ("HeroAction", "Image", "SphereCollider") to factories. Every component type that files may name
// registers itself in its .cpp with REGISTER_COMPONENT(Type).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(std::string name, Factory factory);
    // A new component of that type, or null for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

#define REGISTER_COMPONENT(Type)                                         \
    namespace {                                                          \
    const bool kRegistered_##Type = ComponentRegistry::Register(        \
        #Type, [] { return std::unique_ptr<Component>(new Type()); }); \
    }
