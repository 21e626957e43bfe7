/*
 * Switches a behaviour on and off and runs its coroutines by handing the work to the world that
 * owns its game object. The world is looked up on each call, so without one starting logs an
 * error, stopping does nothing and counting gives 0.
 */
#include "engine/Behaviour.hpp"

#include "core/World.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    // Stored before the world is told, so that OnEnabledChanged already sees the new value.
    _enabled = value;
    if (GameObject* go = gameObject(); go && go->world() && !IsDestroying())
        go->world()->OnEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    GameObject* go = gameObject();
    return _enabled && go && go->activeInHierarchy();
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine, std::string name) {
    GameObject* go = gameObject();
    if (!go || !go->world()) {
        Log::Error("StartCoroutine called on a behaviour that is not in a world");
        return {};
    }
    return go->world()->StartCoroutine(this, std::move(routine), std::move(name));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    if (GameObject* go = gameObject(); go && go->world()) go->world()->StopCoroutine(handle);
}

void Behaviour::StopCoroutine(const std::string& name) {
    if (GameObject* go = gameObject(); go && go->world()) go->world()->StopCoroutines(this, &name);
}

void Behaviour::StopAllCoroutines() {
    // The null name selects every coroutine of this behaviour, whereas StopCoroutine passes a name
    // to narrow the choice.
    if (GameObject* go = gameObject(); go && go->world()) go->world()->StopCoroutines(this, nullptr);
}

int Behaviour::RunningCoroutineCount() const {
    GameObject* go = gameObject();
    return go && go->world() ? go->world()->CountCoroutines(this) : 0;
}

namespace {
// Parameters are taken by value so the coroutine frame owns them; references would dangle once
// Invoke returns.
Coroutine InvokeAfter(std::function<void()> fn, float seconds) {
    co_await WaitForSeconds{seconds};
    fn();
}
}  // namespace

CoroutineHandle Behaviour::Invoke(std::function<void()> fn, float seconds, std::string name) {
    return StartCoroutine(InvokeAfter(std::move(fn), seconds), std::move(name));
}

}  // namespace engine
