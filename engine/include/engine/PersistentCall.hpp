#pragma once
/// A call to a behaviour's declared operation, stored in scene data (button wiring).

#include <string>

#include "engine/Fields.hpp"
#include "engine/Json.hpp"

namespace engine {

class GameObject;

/// The optional argument of a stored call: null (none), an int, a float, a string or a bool.
struct CallArgument {
    Json value;
    bool empty() const { return value.is_null(); }
};

template <>
struct FieldTraits<CallArgument> {
    static std::string Kind() { return "argument"; }
    static bool Read(const Json& j, CallArgument& out, FieldReader& r) {
        if (!(j.is_null() || j.is_number() || j.is_string() || j.is_boolean()))
            return r.Fail("int, float, string, bool or null", j), false;
        if (j.is_number_float() && !std::isfinite(j.get<double>())) return r.Fail("finite number", j), false;
        out.value = j;
        return true;
    }
    static Json Write(const CallArgument& a, FieldWriter&) { return a.value; }
};

/// One entry of a UI event's stored call list, as written in a scene:
///     {"target": "#objId", "component": "UIController", "method": "OnPressRefill", "arg": 1}
/// The method is looked up among the operations the component declares with Fields::Method.
struct PersistentCall {
    static void Describe(Fields<PersistentCall>& f) {
        f("target", &PersistentCall::target).Doc("the object that carries the component");
        f("component", &PersistentCall::component).Doc("registered type name of the component on `target`");
        f("method", &PersistentCall::method).Doc("name of the declared operation");
        f("arg", &PersistentCall::arg)
            .Doc("fixed argument; when empty, an operation that takes one gets the event's own value");
    }

    /// The object that carries the component.
    Ref<GameObject> target;
    /// Registered type name of the component on `target`.
    std::string component;
    /// Name of the declared operation.
    std::string method;
    /// Fixed argument; when empty, an operation that takes one gets the event's own value.
    CallArgument arg;

    /// Calls the operation. `eventValue` is passed when `arg` is empty and the operation takes
    /// an argument. A missing target, component or operation, or an argument that does not fit,
    /// logs one warning and returns false.
    bool Invoke(const Json& eventValue = Json()) const;
};

}  // namespace engine
