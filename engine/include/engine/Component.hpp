#pragma once
/// Components are what objects are made of; behaviours are components that the engine calls.

#include <string>

#include "engine/Object.hpp"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;

/// A key per C++ class, unique in the program (the address of an inline variable): component
/// lookups of a final class compare it instead of casting.
template <class T>
inline constexpr char kTypeKeyTag = 0;
template <class T>
constexpr const void* TypeKey() {
    return &kTypeKeyTag<T>;
}

/// Part of a GameObject. Owned by its object; freed at the end of the frame it is destroyed in.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    /// True for behaviours (components the engine calls), known without a cast.
    bool IsBehaviour() const { return _isBehaviour; }
    /// The key of this component's own class (TypeKey<Class>()) once it is on an object and its
    /// class is registered; null otherwise (lookups then cast).
    const void* exactTypeKey() const { return _exactType; }

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    /// The name of the object this component is on.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// The registered type (name and declared settings), or null for unregistered components.
    const TypeInfo* typeInfo() const { return _typeInfo; }
    /// The registered type name, or the C++ type's name when unregistered.
    std::string TypeName() const;

    /// True once Destroy() was called on this component or its object.
    bool IsDestroying() const { return _destroying; }

protected:
    struct BehaviourTag {};
    explicit Component(BehaviourTag) : _isBehaviour(true) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    const TypeInfo* _typeInfo = nullptr;
    const void* _exactType = nullptr;
    bool _isBehaviour = false;
    bool _destroying = false;
};

}  // namespace engine
