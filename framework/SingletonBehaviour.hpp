#pragma once
/// Base of every scene manager reached through one shared Instance().

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Behaviour.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Objects.hpp"

namespace starlock {

/// The C++ qualified name of T, e.g. "starlock::UIManager".
template <class T>
std::string QualifiedTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}

/// T without its namespaces, e.g. "UIManager".
template <class T>
std::string PlainTypeName() {
    std::string q = QualifiedTypeName<T>();
    auto at = q.rfind("::");
    return at == std::string::npos ? q : q.substr(at + 2);
}

namespace detail {
/// The first live, active T in the loaded scenes that is not being destroyed.
template <class T>
T* FindLiveInstance() {
    for (T* t : engine::FindObjectsOfType<T>())
        if (!t->IsDestroying() && !t->gameObject()->IsDestroying()) return t;
    return nullptr;
}
template <class T>
bool IsAlive(T* t) {
    return t && !t->IsDestroying() && !t->gameObject()->IsDestroying();
}
}  // namespace detail

/// A manager with one shared instance per type T, placed in a scene or made on demand.
/// At creation (Awake) the base runs CheckInstance(); a subclass that overrides Awake runs it
/// itself, normally first: `void Awake() override { if (!CheckInstance()) return; ... }`.
template <class T>
class SingletonBehaviour : public engine::Behaviour {
public:
    /// The recorded instance; found in the loaded scenes, or made on a new object with the error
    /// "<qualified type name>is nothing" when no scene holds one. Null only when no world runs.
    static T* Instance() {
        if (T* t = _instance.Get(); detail::IsAlive(t)) return t;
        _instance = detail::FindLiveInstance<T>();
        if (_instance) return _instance.Get();
        if (!engine::WorldRunning()) return nullptr;
        const std::string name = QualifiedTypeName<T>();
        engine::Log::Error(name + "is nothing");
        // Made inactive so that the new component's Awake already finds itself recorded.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        T* made = go->AddComponent<T>();
        _instance = made;
        go->SetActive(true);
        return _instance.Get();
    }

    /// True when this component is the one Instance() yields; otherwise destroys this component
    /// (its object and the object's other components stay) and returns false.
    bool CheckInstance() {
        if (Instance() == static_cast<T*>(this)) return true;
        engine::Destroy(this);
        return false;
    }

    void Awake() override { CheckInstance(); }

protected:
    SingletonBehaviour() = default;

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace starlock
