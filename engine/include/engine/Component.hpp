#pragma once
/// Components are what objects are made of; behaviours are components that the engine calls.

#include <string>

#include "engine/Object.hpp"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;

/// Part of a GameObject. Owned by its object; freed at the end of the frame it is destroyed in.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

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

private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    const TypeInfo* _typeInfo = nullptr;
    bool _destroying = false;
};

}  // namespace engine
