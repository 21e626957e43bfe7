/*
 * Carries out a method call stored as names: it looks up the component type, finds that component
 * on the target object, then the method, picks the argument and calls. Any step that fails logs a
 * warning and returns false, and no later step runs.
 */
#include "engine/PersistentCall.hpp"

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"

namespace engine {

bool PersistentCall::Invoke(const Json& eventValue) const {
    // The names in the warnings are put together only when one is given: a call that works
    // allocates nothing.
    const auto what = [this] { return component + "." + method; };
    GameObject* go = target.Get();
    if (!go) {
        Log::Warning("UI call " + what() + ": the target object is missing");
        return false;
    }
    const auto where = [go] { return go->transform()->Path(); };
    const TypeInfo* type = Registry::Instance().Find(component);
    if (!type) {
        Log::Warning("UI call " + what() + " on '" + where() + "': no component type named '" + component +
                     "'");
        return false;
    }
    Component* found = nullptr;
    for (const auto& c : go->components())
        if (c->typeInfo() == type && !c->IsDestroying()) {
            found = c.get();
            break;
        }
    if (!found) {
        Log::Warning("UI call " + what() + ": '" + where() + "' has no " + component);
        return false;
    }
    const MethodInfo* m = type->FindMethod(method);
    if (!m) {
        Log::Warning("UI call " + what() + " on '" + where() + "': " + component +
                     " declares no operation '" + method + "'");
        return false;
    }
    // A stored argument wins over the event's value: with 3 stored and an event value of 0.5, the
    // method gets 3. A method that takes no argument gets null when none is stored.
    Json value = !arg.empty() ? arg.value : (m->argKind.empty() ? Json() : eventValue);
    // Caught before the call, so that a missing argument is reported as missing and not as one of
    // the wrong kind.
    if (!m->argKind.empty() && value.is_null()) {
        Log::Warning("UI call " + what() + " on '" + where() + "': the operation needs a " + m->argKind +
                     " argument");
        return false;
    }
    if (!m->call(type->self(found), value)) {
        Log::Warning("UI call " + what() + " on '" + where() + "': argument " + value.dump() + " is not a " +
                     m->argKind);
        return false;
    }
    return true;
}

}  // namespace engine
