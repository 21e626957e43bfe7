/*
 * Free functions that forward object operations to the current World or to SceneLoader. Those that
 * need a World look it up on each call and quietly do nothing when there is none, while
 * Instantiate passes straight to SceneLoader without that check.
 */
#include "engine/Objects.hpp"

#include "core/World.hpp"
#include "engine/SceneLoader.hpp"

namespace engine {

void Destroy(Object* target, float delay) {
    if (World* w = World::Current()) w->Destroy(target, delay);
}

void DontDestroyOnLoad(GameObject* go) {
    if (World* w = World::Current()) w->KeepAcrossScenes(go);
}

bool WorldRunning() {
    return World::Current() != nullptr;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return SceneLoader::Instantiate(original, parent);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return SceneLoader::Instantiate(original, position, rotation, parent);
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    return SceneLoader::Instantiate(prefab, position, rotation, parent);
}

namespace detail {
// False can mean either that no World exists or that VisitUntil returned false.
bool VisitObjects(const std::function<bool(GameObject*)>& fn) {
    World* w = World::Current();
    return w && w->VisitUntil(fn);
}
}  // namespace detail

}  // namespace engine
