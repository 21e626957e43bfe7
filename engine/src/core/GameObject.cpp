/*
 * Implements an object that owns its components, the first being the Transform it is built with.
 * Components added later, and changes of activity, are passed on to the World and also counted in
 * static stamps. The static lookups work on the current World and come back empty when there is
 * none. Objects marked to outlive their carrier are moved out of its hierarchy before it is
 * deactivated.
 */
#include "engine/GameObject.hpp"

#include <algorithm>

#include "core/World.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"

namespace engine {

// The Transform is set up by hand and not through AttachComponent, so the world is not told of it
// and the component stamp does not move. _components owns it; _transform is a plain pointer to the
// same object.
GameObject::GameObject(World* world) : _world(world) {
    auto t = std::make_unique<Transform>();
    _transform = t.get();
    t->_gameObject = this;
    t->_typeInfo = Registry::Instance().Find(std::type_index(typeid(Transform)));
    // Find can give null, in which case the Transform keeps no exact type key.
    if (t->_typeInfo) t->_exactType = t->_typeInfo->typeKey;
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of creation; the Transform (first) goes last.
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    World* w = World::Current();
    if (!w) {
        Log::Error("GameObject::Create called with no running world");
        return nullptr;
    }
    return w->CreateObject(name, parent, true);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " of " + name + " is outside 0..31");
        layer = std::clamp(layer, 0, 31);
    }
    // Compared after clamping, so asking for 40 on an object already in layer 31 warns but touches
    // nothing.
    if (layer == _layer) return;
    _layer = layer;
    if (_transform) _transform->Touch();  // colliders refilter
}

namespace {
// Depth first, without allocating: deactivations and destructions run this on every object.
void ReleaseRidersBelow(Transform* t) {
    // A reference to the live list, which shrinks as riders leave. The index therefore moves on
    // only past a child that stayed: when the first of [A, B] detaches, B is now at 0 and is
    // looked at next.
    const auto& children = t->children();
    for (size_t i = 0; i < children.size();) {
        Transform* child = children[i];
        if (child->gameObject()->detachWhenCarrierGoes) {
            child->SetParent(nullptr, true);  // leaves `children`; what rides on it goes with it
            continue;
        }
        ReleaseRidersBelow(child);
        ++i;
    }
}
}  // namespace

void GameObject::ReleaseRiders() {
    ReleaseRidersBelow(_transform);
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    // Riders must leave before the flag changes, so that they are no longer below this object when
    // the world hears of it.
    if (!value && _live) ReleaseRiders();
    _activeSelf = value;
    ++s_activityStamp;
    if (_live && _world) _world->OnActiveChanged(this);
}

bool GameObject::keepAcrossScenes() const {
    // Only the root's flag counts; an object's own flag has no effect while it has a parent.
    const Transform* t = _transform;
    while (t->parent()) t = t->parent();
    return t->gameObject()->_keepAcrossScenes;
}

// Takes ownership and returns a plain pointer to the component. Its owner and type are filled in
// before the world is told, so the world gets a complete component. Waking needs both the caller's
// wish and a live object.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool wake) {
    Component* raw = component.get();
    raw->_gameObject = this;
    // Type information already set on the component is kept, so it may describe another class than
    // the dynamic one; the test below gives a key only when the two agree.
    if (!raw->_typeInfo) raw->_typeInfo = Registry::Instance().Find(std::type_index(typeid(*raw)));
    // Registered types are found by their class key from now on (the registry's entry is the
    // component's own class: it was looked up by its dynamic type).
    if (raw->_typeInfo && raw->_typeInfo->cppType == std::type_index(typeid(*raw)))
        raw->_exactType = raw->_typeInfo->typeKey;
    _components.push_back(std::move(component));
    ++s_componentsStamp;
    if (_world) _world->OnComponentAttached(raw, wake && _live);
    return raw;
}

GameObject* GameObject::Find(const std::string& name) {
    World* w = World::Current();
    return w ? w->Find(name) : nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    World* w = World::Current();
    if (!w) return nullptr;
    GameObject* found = nullptr;
    w->ForEachObject(
        [&](GameObject* go) {
            // The walk is not cut short at a match, so `!found` is what makes the first one win.
            if (!found && go->tag == tag) found = go;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    if (World* w = World::Current())
        w->ForEachObject(
            [&](GameObject* go) {
                if (go->tag == tag) out.push_back(go);
            },
            false);
    return out;
}

}  // namespace engine
