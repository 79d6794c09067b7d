#pragma once
// ComponentRegistry maps the component type names written in template, scene and layout files
// ("HeroAction", "Image", "SphereCollider") to factories. Every component type that files may name
// registers itself in its .cpp with REGISTER_COMPONENT(Type) (or REGISTER_COMPONENT_AS(Type, "Name")
// when files call it otherwise); components it makes know how to copy themselves for clones.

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
    // Registers T under `name`, made with its default constructor and clonable by copy.
    template <class T>
    static bool Register(std::string name) {
        return Register(std::move(name), [] {
            std::unique_ptr<Component> c(new T());
            c->SetCloner(Component::ClonerFor<T>());
            return c;
        });
    }
    // A new component of that type, or null for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

#define REGISTER_COMPONENT(Type)                                                        \
    namespace {                                                                         \
    const bool kRegistered_##Type = ComponentRegistry::Register<Type>(#Type);          \
    }
#define REGISTER_COMPONENT_AS(Type, Name)                                               \
    namespace {                                                                         \
    const bool kRegistered_##Type = ComponentRegistry::Register<Type>(Name);           \
    }
