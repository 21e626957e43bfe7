#pragma once
/// A scene object: a name, a tag, a layer, an active flag, a Transform and other components.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace engine {

class World;
class Behaviour;

class GameObject final : public Object {
public:
    /// Makes an empty active object at the root of the current world (or under `parent`).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return _layer; }
    /// Layers are 0..31; other values are clamped with a warning.
    void SetLayer(int layer);

    Transform* transform() const { return _transform; }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Activating runs Awake (first time) and OnEnable in this object and its children;
    /// deactivating runs OnDisable and stops the timed sequences of their behaviours.
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }

    /// Set by code on an object that rides on another (a character carried by a platform): when
    /// an ancestor is destroyed or deactivated, this object first moves to the top of the scene,
    /// keeping its world pose, instead of going with its carrier. Scene unloads ignore it.
    bool detachWhenCarrierGoes = false;
    /// Moves every descendant marked detachWhenCarrierGoes to the top of the scene.
    void ReleaseRiders();

    /// Marked to survive scene loads (applies to the root of its hierarchy).
    bool keepAcrossScenes() const;
    /// True once Destroy() was called on it or an ancestor.
    bool IsDestroying() const { return _destroying; }

    /// The first component that is a T (or built on T). A final T is found by its class key,
    /// without a cast.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (T* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (T* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    /// The components that are a T, in order, walked without building a list:
    /// `for (Graphic* g : go->ComponentsOf<Graphic>())`. Components added while walking are
    /// reached too; do not remove components while walking.
    template <class T>
    class ComponentRange {
    public:
        struct End {};
        class Iterator {
        public:
            Iterator(const std::vector<std::unique_ptr<Component>>* list, size_t i) : _list(list), _i(i) {
                Skip();
            }
            T* operator*() const { return static_cast<T*>(As<T>((*_list)[_i].get())); }
            Iterator& operator++() {
                ++_i;
                Skip();
                return *this;
            }
            bool operator!=(End) const { return _i < _list->size(); }

        private:
            void Skip() {
                while (_i < _list->size() && !As<T>((*_list)[_i].get())) ++_i;
            }
            const std::vector<std::unique_ptr<Component>>* _list;
            size_t _i;
        };
        explicit ComponentRange(const std::vector<std::unique_ptr<Component>>* list) : _list(list) {}
        Iterator begin() const { return Iterator(_list, 0); }
        End end() const { return {}; }

    private:
        const std::vector<std::unique_ptr<Component>>* _list;
    };
    template <class T>
    ComponentRange<T> ComponentsOf() const {
        return ComponentRange<T>(&_components);
    }
    /// `c` as a T, or null.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Behaviour>) {
            return c->IsBehaviour() ? static_cast<T*>(c) : nullptr;
        } else if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            const void* key = c->exactTypeKey();
            if (key) return key == TypeKey<std::remove_cv_t<T>>() ? static_cast<T*>(c) : nullptr;
            return dynamic_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    /// Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Adds a component of a registered or plain type. On an active object it wakes at once.
    template <class T>
    T* AddComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    /// Adds an already made component (used by the scene loader and AddComponent).
    Component* AttachComponent(std::unique_ptr<Component> component, bool wake = true);

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    /// Changes whenever a component is added to or removed from any object; caches keyed on an
    /// object's component list compare against it.
    static std::uint64_t ComponentsStamp() { return s_componentsStamp; }
    /// Changes whenever any object's own active flag changes.
    static std::uint64_t ActivityStamp() { return s_activityStamp; }
    World* world() const { return _world; }

    // Lookups over the current world's active objects, in hierarchy order.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class World;
    friend class Transform;
    explicit GameObject(World* world);

    World* _world = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // becomes true when the world activates the object
    bool _live = false;               // part of the running world (not a half-built load)
    bool _destroying = false;
    bool _keepAcrossScenes = false;
    size_t _ownerIndex = 0;  // its place in the world's owner list (freed in constant time)
    static inline std::uint64_t s_componentsStamp = 1;
    static inline std::uint64_t s_activityStamp = 1;
};

// ---- Component helpers that need GameObject ----

inline Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}
template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject ? _gameObject->GetComponentInParent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy && _live) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->children())
        if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy && _live) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : _transform->children())
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
