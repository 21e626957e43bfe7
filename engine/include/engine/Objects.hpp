#pragma once
/// What game code calls to find, copy and destroy objects of the running scene. These act on
/// the current engine's world; with no engine running they find nothing and do nothing.

#include <functional>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Math.hpp"

namespace engine {

class Object;
class Prefab;
class Transform;

/// Destroys an object or component at the end of the frame (or after `delay` game seconds).
void Destroy(Object* target, float delay = 0);
/// Keeps an object (its root) alive across scene loads.
void DontDestroyOnLoad(GameObject* go);
/// Whether a world is running (an engine exists).
bool WorldRunning();

/// Copies a live object with its children and components under `parent` (or at the root);
/// references inside the copy point into the copy. Null (errors logged) when it fails.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
/// Copies a template (Prefab::Load("templates/Star.json")) into the world.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

namespace detail {
/// Calls `fn` for every live object, depth first in hierarchy order, until it returns true.
/// Returns whether it did.
bool VisitObjects(const std::function<bool(GameObject*)>& fn);
}  // namespace detail

/// The first component of type T (or built on T) on an active object, in hierarchy order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::VisitObjects([&](GameObject* go) {
        if (!includeInactive && !go->activeInHierarchy()) return false;
        found = go->GetComponent<T>();
        return found != nullptr;
    });
    return found;
}
/// Every such component, in hierarchy order, into `out` (emptied first): a list kept with room
/// allocates nothing.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    out.clear();
    detail::VisitObjects([&](GameObject* go) {
        if (includeInactive || go->activeInHierarchy())
            for (T* t : go->template ComponentsOf<T>()) out.push_back(t);
        return false;
    });
}
/// Every such component, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

}  // namespace engine
