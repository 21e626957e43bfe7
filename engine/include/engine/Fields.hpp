#pragma once
/// Declaring settings once.
///
/// A component or plain record lists its settings in one static function:
///
///     static void Describe(Fields<Door>& f) {
///         f("starRequi", &Door::starRequi);
///         f("textStar", &Door::textStar);
///         f.Method("Open", &Door::Open);    // callable from scene data (button wiring)
///     }
///
/// That one list serves the scene loader (with validation), the state dump, template copies,
/// inspectors and the JSON form of service documents. The in-class initialiser is the default.
/// A declaration may add a range, enumeration names or the run-time state mark (FieldDecl).
/// A base class declares its own settings the same way (`static void Describe(Fields<Base>&)`);
/// registering the base once (Registry::RegisterBase, or as a type of its own) gives its
/// settings to every registered type built on it, before the type's own.

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Asset.hpp"
#include "engine/EnumNames.hpp"
#include "engine/Json.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace engine {

class GameObject;
class Transform;
class Component;

/// What a field reader needs from whoever is reading (the scene loader, or a plain document).
class FieldReader {
public:
    virtual ~FieldReader() = default;
    /// Records that the value at the current field was not what was expected.
    virtual void Fail(const std::string& expected, const Json& found) = 0;
    /// Runs `fn` once every object of the file exists (references are resolved there).
    virtual void Defer(std::function<void(FieldReader&)> fn) = 0;
    /// The object a reference names, or null after Fail() when it names nothing.
    virtual GameObject* ResolveObject(const Json& ref) = 0;
    /// Unknown keys in records: an error in scene files, ignored in service documents.
    virtual bool StrictKeys() const = 0;
    /// Whether run-time state may be read: copies of live objects carry it, files may not.
    virtual bool AcceptsState() const { return true; }
    /// Whether declared ranges are checked: they hold for data, not for the values a copy of a
    /// live object carries (the game may have set them).
    virtual bool ChecksRanges() const { return true; }
    /// Enters and leaves a nested key or index, for error messages.
    virtual void Push(const std::string& key) = 0;
    virtual void Pop() = 0;
};

/// What a field writer needs from whoever is writing.
class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    /// How a reference to `target` (an object or component, possibly null) is written.
    virtual Json WriteRef(const Object* target) = 0;
};

template <class V, class Enable = void>
struct FieldTraits;

template <class R>
class Fields;

/// One declared setting.
struct FieldInfo {
    std::string name;
    std::string kind;
    std::function<bool(void* self, const Json& value, FieldReader& reader)> read;
    std::function<Json(const void* self, FieldWriter& writer)> write;
    /// Allowed numbers, both ends included: every number of the value (a vector's components,
    /// a list's items) must lie in it.
    std::optional<std::pair<double, double>> range;
    /// Names of an enumeration's values: data may write the name or the number; the dump and
    /// copies keep the number.
    std::vector<std::pair<std::string, int>> names;
    /// Run-time state: written by the dump and shown by --list-types, but never read from a
    /// scene or template (the game sets it while it runs).
    bool state = false;
    /// What one of the value's numbers counts ("s", "units", "units/s", "deg", "none", ...);
    /// empty for a value that is no quantity (a flag, a name, a reference). See UnitOf().
    std::string unit;
    /// One line saying what the setting does, for --list-types and the component reference.
    std::string doc;
};

/// Whether values of this kind are numbers that count something (and so need a unit).
bool IsQuantityKind(const std::string& kind);
/// The unit a setting is listed with: its own, or "none" for a value that is no quantity.
/// Empty for a quantity whose declaration gives none.
std::string UnitOf(const FieldInfo& field);

/// What a declaration may add after the name and member:
///     f("timeLevel", &SetupLevel::timeLevel).Unit("s").Range(0, 3600).Doc("time allowed for the level");
///     f("mode", &Bomb::mode).Names({"Timer", "Touch"});         // 0, 1
///     f("isGrounded", &PlayerController::isGrounded).State();
class FieldDecl {
public:
    explicit FieldDecl(FieldInfo& field) : _field(field) {}
    /// The unit of the value's numbers: "s", "units" (world units), "units/s", "deg", "deg/s",
    /// "px" (reference pixels), "fraction" (0..1), "x" (a multiplier), "1/s" (a rate), "count",
    /// "hearts", "points", ... or "none" for a plain number.
    FieldDecl& Unit(const char* unit) {
        _field.unit = unit;
        return *this;
    }
    /// Allowed numbers, both ends included: a scene or template with a number outside is refused
    /// at load, naming the file, object, setting and range.
    FieldDecl& Range(double min, double max) {
        _field.range = std::make_pair(min, max);
        return *this;
    }
    /// What the setting does, in one line (lower case, no full stop).
    FieldDecl& Doc(const char* doc) {
        _field.doc = doc;
        return *this;
    }
    /// Names for the values 0, 1, 2, ... in order.
    FieldDecl& Names(std::initializer_list<const char*> names) {
        int v = 0;
        for (const char* n : names) _field.names.emplace_back(n, v++);
        return *this;
    }
    /// Names with their values.
    FieldDecl& Names(std::initializer_list<std::pair<const char*, int>> names) {
        for (const auto& [n, v] : names) _field.names.emplace_back(n, v);
        return *this;
    }
    FieldDecl& State() {
        _field.state = true;
        return *this;
    }

private:
    FieldInfo& _field;
};

/// One operation callable by name from scene data, with an optional argument.
struct MethodInfo {
    std::string name;
    std::string argKind;                                    // "" for none
    std::function<bool(void* self, const Json& arg)> call;  // false when the argument does not fit
};

template <class R>
concept Described = requires(Fields<R>& f) {
    R::Describe(f);
};

template <class R>
class Fields {
public:
    template <class V, class B>
    requires std::is_base_of_v<B, R> FieldDecl operator()(std::string name, V B::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.kind = FieldTraits<V>::Kind();
        if constexpr (std::is_enum_v<V>)
            for (const auto& [n, v] : enumNames<V>) info.names.emplace_back(n, v);
        info.read = [member](void* self, const Json& j, FieldReader& r) {
            return FieldTraits<V>::Read(j, static_cast<R*>(self)->*member, r);
        };
        info.write = [member](const void* self, FieldWriter& w) {
            return FieldTraits<V>::Write(static_cast<const R*>(self)->*member, w);
        };
        fields.push_back(std::move(info));
        return FieldDecl(fields.back());
    }

    template <class B>
    requires std::is_base_of_v<B, R> Fields& Method(std::string name, void (B::*fn)()) {
        methods.push_back({std::move(name), "", [fn](void* self, const Json&) {
                               (static_cast<R*>(self)->*fn)();
                               return true;
                           }});
        return *this;
    }
    template <class B, class A>
    requires std::is_base_of_v<B, R> Fields& Method(std::string name, void (B::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        methods.push_back({std::move(name), FieldTraits<Arg>::Kind(), [fn](void* self, const Json& arg) {
                               Arg value{};
                               if (!PlainRead(arg, value)) return false;
                               (static_cast<R*>(self)->*fn)(value);
                               return true;
                           }});
        return *this;
    }

    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

private:
    template <class Arg>
    static bool PlainRead(const Json& j, Arg& out);
};

/// The declared settings of R, collected once.
template <class R>
const Fields<R>& FieldsOf() {
    static const Fields<R> collected = [] {
        Fields<R> f;
        if constexpr (Described<R>) R::Describe(f);
        return f;
    }();
    return collected;
}

// ---------------------------------------------------------------------------------------------
// Field types

namespace detail {
inline bool IsNumber(const Json& j) {
    return j.is_number() && !j.is_boolean();
}
inline std::string Describe(const Json& j) {
    return DescribeJson(j, 60);
}
bool ReadFinite(const Json& j, float& out, FieldReader& r);
bool ReadFloats(const Json& j, float* out, int minCount, int maxCount, const char* expected, FieldReader& r);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static std::string Kind() { return "bool"; }
    static bool Read(const Json& j, bool& out, FieldReader& r) {
        if (!j.is_boolean()) return r.Fail("bool", j), false;
        out = j.get<bool>();
        return true;
    }
    static Json Write(bool v, FieldWriter&) { return v; }
};

template <>
struct FieldTraits<int> {
    static std::string Kind() { return "int"; }
    static bool Read(const Json& j, int& out, FieldReader& r) {
        if (j.is_number_integer()) {
            auto v = j.get<long long>();
            if (v < INT32_MIN || v > INT32_MAX) return r.Fail("int in 32-bit range", j), false;
            out = static_cast<int>(v);
            return true;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 2147483647.0) {
                out = static_cast<int>(d);
                return true;
            }
        }
        return r.Fail("int", j), false;
    }
    static Json Write(int v, FieldWriter&) { return v; }
};

template <>
struct FieldTraits<float> {
    static std::string Kind() { return "float"; }
    static bool Read(const Json& j, float& out, FieldReader& r) { return detail::ReadFinite(j, out, r); }
    static Json Write(float v, FieldWriter&) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static std::string Kind() { return "string"; }
    static bool Read(const Json& j, std::string& out, FieldReader& r) {
        if (!j.is_string()) return r.Fail("string", j), false;
        // Copied into the room the field already has (a label made with room for its texts).
        out.assign(j.get_ref<const std::string&>());
        return true;
    }
    static Json Write(const std::string& v, FieldWriter&) { return v; }
};

template <>
struct FieldTraits<Vector2> {
    static std::string Kind() { return "vector2"; }
    static bool Read(const Json& j, Vector2& out, FieldReader& r) {
        float v[2];
        if (!detail::ReadFloats(j, v, 2, 2, "[x, y] of finite numbers", r)) return false;
        out = {v[0], v[1]};
        return true;
    }
    static Json Write(Vector2 v, FieldWriter&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vector3> {
    static std::string Kind() { return "vector3"; }
    static bool Read(const Json& j, Vector3& out, FieldReader& r) {
        float v[3] = {0, 0, 0};
        if (!detail::ReadFloats(j, v, 2, 3, "[x, y] or [x, y, z] of finite numbers", r)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
    static Json Write(Vector3 v, FieldWriter&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Color> {
    static std::string Kind() { return "color"; }
    /// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static bool Read(const Json& j, Color& out, FieldReader& r);
    static Json Write(Color c, FieldWriter&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldTraits<LayerMask> {
    static std::string Kind() { return "layermask"; }
    /// A 32-bit number, or a list of layer numbers.
    static bool Read(const Json& j, LayerMask& out, FieldReader& r);
    static Json Write(LayerMask m, FieldWriter&) { return m.value; }
};

/// Any JSON value, kept as it is (a value whose kind depends on another setting).
template <>
struct FieldTraits<Json> {
    static std::string Kind() { return "json"; }
    static bool Read(const Json& j, Json& out, FieldReader&) {
        out = j;
        return true;
    }
    static Json Write(const Json& v, FieldWriter&) { return v; }
};

/// Enumerations are stored as their integer value.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Kind() { return "enum"; }
    static bool Read(const Json& j, E& out, FieldReader& r) {
        int v = 0;
        if (!FieldTraits<int>::Read(j, v, r)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static Json Write(E v, FieldWriter&) { return static_cast<int>(v); }
};

template <class T>
struct FieldTraits<Asset<T>> {
    static std::string Kind() { return "asset"; }
    static bool Read(const Json& j, Asset<T>& out, FieldReader& r) {
        if (j.is_null()) return out = {}, true;
        if (!j.is_string()) return r.Fail("asset path string", j), false;
        out = Asset<T>::Load(j.get<std::string>());
        return true;
    }
    static Json Write(const Asset<T>& a, FieldWriter&) { return a.path.empty() ? Json() : Json(a.path); }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static std::string Kind() { return "list<" + FieldTraits<V>::Kind() + ">"; }
    static bool Read(const Json& j, std::vector<V>& out, FieldReader& r) {
        if (!j.is_array()) return r.Fail("list", j), false;
        out.clear();
        out.resize(j.size());  // sized before any deferred reference writes into it
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            r.Push("[" + std::to_string(i) + "]");
            ok = FieldTraits<V>::Read(j[i], out[i], r) && ok;
            r.Pop();
        }
        return ok;
    }
    static Json Write(const std::vector<V>& v, FieldWriter& w) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldTraits<V>::Write(e, w));
        return a;
    }
};

template <class V, size_t N>
struct FieldTraits<std::array<V, N>> {
    static std::string Kind() { return "array<" + FieldTraits<V>::Kind() + "," + std::to_string(N) + ">"; }
    static bool Read(const Json& j, std::array<V, N>& out, FieldReader& r) {
        if (!j.is_array() || j.size() != N) return r.Fail("list of exactly " + std::to_string(N), j), false;
        bool ok = true;
        for (size_t i = 0; i < N; ++i) {
            r.Push("[" + std::to_string(i) + "]");
            ok = FieldTraits<V>::Read(j[i], out[i], r) && ok;
            r.Pop();
        }
        return ok;
    }
    static Json Write(const std::array<V, N>& v, FieldWriter& w) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldTraits<V>::Write(e, w));
        return a;
    }
};

/// Reads the declared fields of a plain record from a JSON object. Missing keys keep their value.
bool ReadDeclared(const std::vector<FieldInfo>& fields, void* self, const Json& j, FieldReader& r);
/// Reads one declared setting, checking its state mark, enumeration names and range first.
bool ReadField(const FieldInfo& field, void* self, const Json& value, FieldReader& r);
Json WriteDeclared(const std::vector<FieldInfo>& fields, const void* self, FieldWriter& w);

/// Plain records (a struct with its own Describe) nest as JSON objects.
template <class R>
requires(Described<R> && !std::is_base_of_v<Component, R>) struct FieldTraits<R> {
    static std::string Kind() { return "record"; }
    static bool Read(const Json& j, R& out, FieldReader& r) {
        if (!j.is_object()) return r.Fail("object", j), false;
        return ReadDeclared(FieldsOf<R>().fields, &out, j, r);
    }
    static Json Write(const R& v, FieldWriter& w) { return WriteDeclared(FieldsOf<R>().fields, &v, w); }
};

/// References to objects and components of the same file: "#id", or null.
template <class T>
struct FieldTraits<Ref<T>> {
    static std::string Kind() { return "ref"; }
    static bool Read(const Json& j, Ref<T>& out, FieldReader& r) {
        out.Reset();
        if (j.is_null()) return true;
        r.Defer([&out, j](FieldReader& rr) {
            GameObject* go = rr.ResolveObject(j);
            if (!go) return;
            T* target = Pick(go);
            if (!target) return rr.Fail(std::string("object with the referenced component"), j);
            out = target;
        });
        return true;
    }
    static Json Write(const Ref<T>& v, FieldWriter& w) { return w.WriteRef(v.Get()); }

private:
    static T* Pick(GameObject* go);
};

/// Reads plain documents (service records, method arguments): unknown keys are ignored,
/// references are not allowed, and the first problem is kept as a message.
class DocumentReader final : public FieldReader {
public:
    /// `strict`: unknown keys are errors too (files of our own format, such as animator controllers).
    explicit DocumentReader(bool strict = false) : _strict(strict) {}
    void Fail(const std::string& expected, const Json& found) override;
    void Defer(std::function<void(FieldReader&)> fn) override { fn(*this); }
    GameObject* ResolveObject(const Json& ref) override;
    bool StrictKeys() const override { return _strict; }
    void Push(const std::string& key) override { _path.push_back(key); }
    void Pop() override { _path.pop_back(); }
    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

private:
    bool _strict = false;
    std::vector<std::string> _path;
    std::string _error;
};

/// Writes plain documents: references are written as null.
class DocumentWriter final : public FieldWriter {
public:
    Json WriteRef(const Object*) override { return nullptr; }
};

/// Parses a plain record from a JSON document: missing keys keep their defaults, unknown keys
/// are ignored, enums are integers. On a wrong type returns false and says why in `error`.
template <class R>
bool FromJson(const Json& j, R& out, std::string* error = nullptr) {
    DocumentReader reader;
    bool ok = FieldTraits<R>::Read(j, out, reader) && reader.ok();
    if (!ok && error) *error = reader.error();
    return ok;
}
template <class R>
Json ToJson(const R& value) {
    DocumentWriter writer;
    return FieldTraits<R>::Write(value, writer);
}

template <class R>
template <class Arg>
bool Fields<R>::PlainRead(const Json& j, Arg& out) {
    DocumentReader reader;
    return FieldTraits<Arg>::Read(j, out, reader) && reader.ok();
}

}  // namespace engine

#include "engine/GameObject.hpp"

namespace engine {
template <class T>
T* FieldTraits<Ref<T>>::Pick(GameObject* go) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return go;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return go->transform();
    } else {
        return go->template GetComponent<T>();
    }
}
}  // namespace engine
