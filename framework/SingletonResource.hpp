#pragma once
/// Base of a manager loaded from a stored template that then survives scene loads.

#include <string>

#include "engine/SceneLoader.hpp"
#include "framework/SingletonBehaviour.hpp"

namespace starlock {

/// Like SingletonBehaviour, but when no scene holds a T, the template
/// "templates/" + path + "<T's plain name>.json" is copied into the scene and kept across scene
/// loads. Nothing is logged then (a template that fails to load is reported by the loader).
template <class T>
class SingletonResource : public engine::Behaviour {
public:
    /// Folder prefix of T's template under templates/, e.g. "ui/" (empty = templates/ itself).
    static inline std::string path;

    /// The recorded instance, found or loaded. Null when no world runs or the template is
    /// missing or holds no T.
    static T* Instance() {
        if (T* t = _instance.Get(); detail::IsAlive(t)) return t;
        _instance = detail::FindLiveInstance<T>();
        if (_instance) return _instance.Get();
        if (!engine::WorldRunning() || _loading) return nullptr;
        auto prefab = engine::Prefab::Load(TemplatePath());
        if (!prefab) return nullptr;
        // The copy's Awake asks for Instance() while it is being made; _loading stops that from
        // loading the template again and lets the copy record itself.
        _loading = true;
        engine::GameObject* copy = engine::SceneLoader::Instantiate(*prefab);
        _loading = false;
        if (!copy) return nullptr;
        engine::DontDestroyOnLoad(copy);
        if (!_instance) _instance = copy->GetComponentInChildren<T>(true);
        return _instance.Get();
    }

    /// Asset path of T's template.
    static std::string TemplatePath() { return "templates/" + path + PlainTypeName<T>() + ".json"; }

    /// As SingletonBehaviour::CheckInstance.
    bool CheckInstance() {
        if (_loading && !_instance) {
            _instance = static_cast<T*>(this);
            return true;
        }
        if (Instance() == static_cast<T*>(this)) return true;
        engine::Destroy(this);
        return false;
    }

    void Awake() override { CheckInstance(); }

protected:
    SingletonResource() = default;

private:
    static inline engine::Ref<T> _instance;
    static inline bool _loading = false;
};

}  // namespace starlock
