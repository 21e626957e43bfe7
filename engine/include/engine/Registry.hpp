#pragma once
/// The registry of component types that scene files may name. Each folder of the game has one
/// explicit registration list (`RegisterHazards(Registry&)`); the engine has its own.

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
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// False for types made only by code (Transform): scene files cannot add them.
    bool creatable = true;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    /// Every setting at its default value, as the dump writes it.
    Json Defaults() const;
};

class Registry final {
public:
    /// The one process-wide registry.
    static Registry& Instance();

    template <class T>
    TypeInfo& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo info;
        info.name = std::move(name);
        info.cppType = std::type_index(typeid(T));
        if constexpr (std::is_default_constructible_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        } else {
            info.creatable = false;
        }
        info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
        info.fields = FieldsOf<T>().fields;
        info.methods = FieldsOf<T>().methods;
        return Add(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

private:
    TypeInfo& Add(TypeInfo info);
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

/// Registers the engine's own component types (Transform and the core ones).
void RegisterCoreTypes(Registry& registry);

}  // namespace engine
