#pragma once
/// The registry of component types that scene files may name. Each folder of the game has one
/// explicit registration list (`RegisterHazards(Registry&)`), one line per type; the engine has
/// its own:
///
///     registry.Register<Door>();                                   // named "Door"
///     registry.Register<LevelManager>(&LevelManager::ResetShared); // with run-wide state
///     registry.AddReset(&EffectPool::Reset);                       // state of no type
///
/// A type whose static state lives for the whole run names its reset beside its registration;
/// ResetShared() runs every reset (between tests, and before a headless run).

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Fields.hpp"

namespace engine {

/// A registered component type: how to make one and its declared settings and operations.
struct TypeInfo {
    std::string name;
    std::type_index cppType = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Component*)> self;  // the component as the declaring class
    /// Every setting: those of the registered types it is built on first, then its own.
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// False for types made only by code (Transform) and for bases: scene files cannot add them.
    bool creatable = true;
    /// Registered only so that the types built on it share its settings.
    bool isBase = false;
    /// The settings and operations this type declares itself.
    std::vector<FieldInfo> ownFields;
    std::vector<MethodInfo> ownMethods;
    /// Whether a component is this type or built on it.
    std::function<bool(const Component*)> isInstance;
    /// The C++ class name, for messages.
    std::string className;
    /// TypeKey<T>() of the registered class.
    const void* typeKey = nullptr;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    /// Every setting at its default value, as the dump writes it.
    Json Defaults() const;
};

class Registry final {
public:
    /// The one process-wide registry.
    static Registry& Instance();

    /// Registers a component type under the name scene files use (its class name). Registering
    /// the same type again is harmless; a different type under a taken name is refused with an
    /// error naming both, and the first one stays.
    /// Registers T under its class name (without namespaces).
    template <class T>
    TypeInfo& Register() {
        return Register<T>(ClassName(typeid(T)));
    }
    /// Registers T under its class name, with the reset of its run-wide static state.
    template <class T>
    TypeInfo& Register(void (*reset)()) {
        AddReset(reset);
        return Register<T>();
    }
    /// Registers T under `name` (a test's stand-in type, or a name other than the class's).
    template <class T>
    TypeInfo& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo info = Describe<T>(std::move(name));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        } else {
            info.creatable = false;
        }
        return Add(std::move(info));
    }

    /// Registers a base class whose settings every type built on it shares (Collider2D,
    /// Graphic, ...). Register a base before the types built on it. Scene files cannot add one.
    template <class T>
    TypeInfo& RegisterBase() {
        return RegisterBase<T>(ClassName(typeid(T)));
    }
    template <class T>
    TypeInfo& RegisterBase(std::string name) {
        TypeInfo info = Describe<T>(std::move(name));
        info.creatable = false;
        info.isBase = true;
        return Add(std::move(info));
    }

    /// Adds a reset of run-wide static state (a cache, a listener list, a score). Adding the same
    /// function again is harmless.
    void AddReset(void (*reset)());
    /// Runs every reset, in the order they were added: the run-wide state is as at start.
    void ResetShared() const;

    /// Registrations refused because the name was taken by another type, one message each.
    const std::vector<std::string>& Conflicts() const { return _conflicts; }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

private:
    template <class T>
    static TypeInfo Describe(std::string name) {
        TypeInfo info;
        info.name = std::move(name);
        info.cppType = std::type_index(typeid(T));
        info.typeKey = TypeKey<T>();
        info.className = ClassName(typeid(T));
        info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
        info.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        info.ownFields = FieldsOf<T>().fields;
        info.ownMethods = FieldsOf<T>().methods;
        return info;
    }
    /// "Door" for starlock::Door: the class name without its namespaces.
    static std::string ClassName(const std::type_info& type);
    TypeInfo& Add(TypeInfo info);
    std::vector<std::string> _conflicts;
    std::vector<void (*)()> _resets;
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

/// Registers the engine's own component types (Transform and the core ones).
void RegisterCoreTypes(Registry& registry);

}  // namespace engine
