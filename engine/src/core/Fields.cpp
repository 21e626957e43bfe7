/*
 * Moves JSON values into the fields of objects and back, driven by lists of FieldInfo.
 * ReadDeclared walks the JSON's keys, looks each one up by name and hands it to ReadField, which
 * wraps the field's own read function in checks for run-time state, named values and range. A
 * failed read returns false and reports to the FieldReader, whose Push and Pop keep the path of
 * the value being read. DocumentReader turns the first such report into a message with that path.
 */
#include "engine/Fields.hpp"

#include <cstdio>

#include "engine/Log.hpp"

namespace engine {
namespace detail {

// The bound lies just under the largest float (about 3.4e38), so the narrowing cast cannot
// overflow: 1e39 is a finite double but is refused. `out` is untouched on failure.
bool ReadFinite(const Json& j, float& out, FieldReader& r) {
    if (!IsNumber(j)) return r.Fail("finite number", j), false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return r.Fail("finite number", j), false;
    out = static_cast<float>(d);
    return true;
}

// `out` needs room for maxCount floats. Places past the end of a shorter list keep what the caller
// put there. A bad item part way leaves the earlier ones written, so read into a local when the
// target must stay whole.
bool ReadFloats(const Json& j, float* out, int minCount, int maxCount, const char* expected, FieldReader& r) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount)
        return r.Fail(expected, j), false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!IsNumber(j[i])) return r.Fail(expected, j), false;
        double d = j[i].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return r.Fail(expected, j), false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

}  // namespace detail

bool FieldTraits<Color>::Read(const Json& j, Color& out, FieldReader& r) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Alpha starts at 255, so the six-digit form is opaque.
        unsigned v[4] = {0, 0, 0, 255};
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Each turn takes the two digits after i: "#FF8000" gives 255, 128 and 0 at i = 0, 2 and
        // 4, then stops as i + 1 reaches the size, 7. Both digits are checked before std::stoul,
        // which would throw on text that is no number.
        for (size_t i = 0; ok && i + 1 < s.size(); i += 2) {
            int hi = std::isxdigit(static_cast<unsigned char>(s[i + 1])), lo = i + 2 < s.size();
            if (!hi || !lo || !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
                ok = false;
            else
                v[i / 2] = static_cast<unsigned>(std::stoul(s.substr(i + 1, 2), nullptr, 16));
        }
        if (!ok) return r.Fail("colour \"#RRGGBB\" or \"#RRGGBBAA\"", j), false;
        out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }
    // A list of three numbers leaves the alpha here at 1.
    float c[4] = {1, 1, 1, 1};
    if (!detail::ReadFloats(j, c, 3, 4, "colour [r, g, b(, a)] in 0..1 or \"#RRGGBB\"", r)) return false;
    for (float v : c)
        if (v < 0 || v > 1) return r.Fail("colour components in 0..1", j), false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool FieldTraits<LayerMask>::Read(const Json& j, LayerMask& out, FieldReader& r) {
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        // Signed and unsigned spellings of 32 bits both pass: -1 and 4294967295 give the same
        // mask, with all bits set.
        if (v < -2147483648LL || v > 0xFFFFFFFFLL) return r.Fail("32-bit layer mask", j), false;
        out.value = static_cast<unsigned>(v);
        return true;
    }
    if (j.is_array()) {
        unsigned mask = 0;
        for (const auto& e : j) {
            if (!e.is_number_integer() || e.get<long long>() < 0 || e.get<long long>() > 31)
                return r.Fail("list of layer numbers 0..31", j), false;
            // [0, 3] gives 1 | 8 = 9. A layer listed twice changes nothing, and an empty list
            // gives mask 0.
            mask |= 1u << e.get<int>();
        }
        out.value = mask;
        return true;
    }
    return r.Fail("layer mask (number or list of layers)", j), false;
}

namespace {

// Whole numbers lose their fraction, so a range reads "0..1" and not "0.0..1.0". The 1e15 bound
// keeps the cast well inside long long.
std::string NumberText(double v) {
    Json j = v == std::floor(v) && std::fabs(v) < 1e15 ? Json(static_cast<long long>(v)) : Json(v);
    return j.dump();
}

/// The first number of `j` (itself, or inside its lists) outside [min, max], or null.
const Json* OutOfRange(const Json& j, double min, double max) {
    if (detail::IsNumber(j)) {
        double v = j.get<double>();
        return v < min || v > max ? &j : nullptr;
    }
    if (j.is_array())
        for (const auto& e : j)
            if (const Json* bad = OutOfRange(e, min, max)) return bad;
    return nullptr;
}

std::string NameList(const FieldInfo& f) {
    std::string s;
    for (const auto& [n, v] : f.names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

}  // namespace

bool IsQuantityKind(const std::string& kind) {
    if (kind == "int" || kind == "float" || kind == "vector2" || kind == "vector3") return true;
    // Lists and fixed arrays count what their items count.
    if (kind.rfind("list<", 0) == 0) return IsQuantityKind(kind.substr(5, kind.size() - 6));
    // Cuts at the last comma, so only the outer count goes: "array<array<int,2>,3>" becomes
    // "array<int,2>", and the next call finds "int".
    if (kind.rfind("array<", 0) == 0) return IsQuantityKind(kind.substr(6, kind.find_last_of(',') - 6));
    return false;
}

// An empty result marks a quantity that declares no unit, while "none" marks a field that measures
// nothing.
std::string UnitOf(const FieldInfo& field) {
    if (!field.unit.empty()) return field.unit;
    if (!field.names.empty()) return "none";  // a number that stands for a name
    return IsQuantityKind(field.kind) ? "" : "none";
}

bool ReadField(const FieldInfo& f, void* self, const Json& value, FieldReader& r) {
    if (f.state && !r.AcceptsState())
        return r.Fail("a setting (" + f.name + " is run-time state: the game sets it)", value), false;
    // A name and its number are both accepted, but a number must be one of those listed. The
    // field's own read gets the number either way, and the range check below is skipped.
    if (!f.names.empty()) {
        int number = 0;
        bool known = false;
        if (value.is_string()) {
            for (const auto& [n, v] : f.names)
                if (n == value.get<std::string>()) known = true, number = v;
        } else if (value.is_number_integer()) {
            for (const auto& [n, v] : f.names)
                if (v == value.get<long long>()) known = true, number = v;
        }
        if (!known) return r.Fail("one of " + NameList(f) + " (or its number)", value), false;
        return f.read(self, Json(number), r);
    }
    // The read comes before the range check, so `self` may already hold the value when an
    // out-of-range number makes this return false.
    if (!f.read(self, value, r)) return false;
    // Checked once the value has the right kind, so a wrong kind is reported as such.
    if (f.range && r.ChecksRanges())
        if (const Json* bad = OutOfRange(value, f.range->first, f.range->second))
            return r.Fail("a number in " + NumberText(f.range->first) + ".." + NumberText(f.range->second),
                          *bad),
                   false;
    return true;
}

// `j` must be an object, since each entry is asked for its key. Fields that `j` does not mention
// keep their present values, and one failure does not stop the rest from being read.
bool ReadDeclared(const std::vector<FieldInfo>& fields, void* self, const Json& j, FieldReader& r) {
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = nullptr;
        for (const auto& fi : fields)
            if (fi.name == it.key()) {
                f = &fi;
                break;
            }
        if (!f) {
            if (r.StrictKeys()) {
                std::string names;
                for (const auto& fi : fields) names += (names.empty() ? "" : ", ") + fi.name;
                // Pushed before Fail so that the reported path ends in the unknown key itself.
                r.Push(it.key());
                r.Fail(names.empty() ? std::string("no settings (this type declares none)")
                                     : "a declared setting (" + names + ")",
                       Json(it.key()));
                ok = false;
                r.Pop();
            }
            continue;
        }
        r.Push(it.key());
        // ReadField stands left of the &&, so it still runs after an earlier failure.
        ok = ReadField(*f, self, it.value(), r) && ok;
        r.Pop();
    }
    return ok;
}

// Run-time state is written along with the settings, so reading the result back in full takes a
// reader that accepts state.
Json WriteDeclared(const std::vector<FieldInfo>& fields, const void* self, FieldWriter& w) {
    Json out = Json::object();
    for (const auto& f : fields) out[f.name] = f.write(self, w);
    return out;
}

void DocumentReader::Fail(const std::string& expected, const Json& found) {
    if (!_error.empty()) return;
    std::string where;
    // List positions join without a dot: the parts "items", "[2]", "size" give "items[2].size".
    for (const auto& p : _path) where += (where.empty() || p[0] == '[' ? "" : ".") + p;
    _error = (where.empty() ? std::string() : where + ": ") + "expected " + expected + ", found " +
             detail::Describe(found);
}

GameObject* DocumentReader::ResolveObject(const Json& ref) {
    Fail("no object references in a document", ref);
    return nullptr;
}

}  // namespace engine
