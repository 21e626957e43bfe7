/*
 * Turns JSON into animation clips and writes their values onto a tree of game objects. FromJson
 * splits each described curve into one float curve per component, with keys sorted by time, and
 * LoadFile wraps it for files on disk. SampleAt then evaluates each curve at a time and writes the
 * result to the object that the curve's path names under the root. The field traits at the end let
 * a clip be stored either as a file path or as an inline object, and write it back in the same
 * form.
 */
#include "engine/AnimationClip.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/Asset.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/GameObject.hpp"
#include "engine/Graphic.hpp"
#include "engine/Log.hpp"
#include "engine/RectTransform.hpp"

namespace engine {
namespace {

bool Finite(const Json& j) {
    return j.is_number() && !j.is_boolean() && std::isfinite(j.get<double>());
}

// Splits an optional .x, .y or .z off the name: "localScale.y" gives LocalScale with component 1,
// while plain "localScale" gives component -1, meaning the whole vector. Alpha is a single number,
// so "alpha.x" is refused. On false, prop has not been set.
bool ParseProperty(const std::string& text, AnimationClip::Property& prop, int& component) {
    std::string base = text;
    component = -1;
    if (text.size() > 2 && text[text.size() - 2] == '.') {
        char c = text.back();
        if (c == 'x' || c == 'y' || c == 'z') {
            component = c - 'x';
            base = text.substr(0, text.size() - 2);
        }
    }
    if (base == "anchoredPosition")
        prop = AnimationClip::Property::AnchoredPosition;
    else if (base == "localPosition")
        prop = AnimationClip::Property::LocalPosition;
    else if (base == "localScale")
        prop = AnimationClip::Property::LocalScale;
    else if (base == "alpha" && component < 0)
        prop = AnimationClip::Property::Alpha;
    else
        return false;
    return true;
}

float Get(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
void Set(Vector3& v, int i, float x) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = x;
}

}  // namespace

// Needs keys sorted by time, which FromJson sees to. Times outside the keys hold the first or last
// value, and a curve without keys gives 0.
float AnimationClip::Curve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The last key at or before t; keys at equal times jump to the later one.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    // The returns above leave t strictly between the first and last key times, so the search
    // result is neither the beginning nor the end and both neighbours exist.
    const Key& b = *it;
    const Key& a = *(it - 1);
    if (t == a.time || b.time <= a.time) return a.value;
    // Keys (0, 10) and (2, 20) at t = 0.5 give u = 0.25 and a value of 12.5.
    float u = (t - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u;
}

// Stops at the first problem, returning null and, if error is given, a message that names the
// curve and key. A clip without curves is accepted.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::shared_ptr<AnimationClip>();
    };
    if (!j.is_object()) return fail("a clip is an object with \"name\" and \"curves\"");
    auto clip = std::make_shared<AnimationClip>();
    // The whole input is kept so that an inline clip can be written back just as it was read.
    clip->source = j;
    if (j.contains("name")) {
        if (!j["name"].is_string()) return fail("\"name\" must be a string");
        clip->name = j["name"].get<std::string>();
    }
    bool hasLength = j.contains("length");
    if (hasLength) {
        // SampleAt clamps between 0 and length, and std::clamp needs the upper bound not to be
        // below the lower one.
        if (!Finite(j["length"]) || j["length"].get<double>() < 0)
            return fail("\"length\" must be a number >= 0");
        clip->length = j["length"].get<float>();
    }
    float lastKey = 0;
    const Json curves = j.value("curves", Json::array());
    if (!curves.is_array()) return fail("\"curves\" must be a list");
    for (size_t ci = 0; ci < curves.size(); ++ci) {
        const Json& c = curves[ci];
        std::string at = "curves[" + std::to_string(ci) + "]";
        if (!c.is_object()) return fail(at + " must be an object");
        std::string path = c.value("path", std::string());
        if (!c.contains("property") || !c["property"].is_string())
            return fail(at + ".property must be a string");
        Property prop;
        int component;
        if (!ParseProperty(c["property"].get<std::string>(), prop, component))
            return fail(at + ".property '" + c["property"].get<std::string>() +
                        "' is not anchoredPosition, localPosition, localScale (with .x/.y/.z) or alpha");
        if (!c.contains("keys") || !c["keys"].is_array())
            return fail(at + ".keys must be a list of [time, value]");
        // One float curve per animated component.
        std::vector<Curve> parts;
        // The reference lasts only until the next call, since adding a part may move the vector's
        // contents; the callers use it at once.
        auto part = [&](int comp) -> Curve& {
            for (Curve& p : parts)
                if (p.component == comp) return p;
            parts.push_back({path, prop, comp, {}});
            return parts.back();
        };
        const Json& keys = c["keys"];
        for (size_t ki = 0; ki < keys.size(); ++ki) {
            const Json& k = keys[ki];
            std::string kat = at + ".keys[" + std::to_string(ki) + "]";
            if (!k.is_array() || k.size() != 2 || !Finite(k[0])) return fail(kat + " must be [time, value]");
            float time = k[0].get<float>();
            if (time < 0) return fail(kat + " has a negative time");
            lastKey = std::max(lastKey, time);
            const Json& v = k[1];
            // A scalar curve takes a plain number per key. A whole-vector curve takes a list, so
            // the key [0, [10, 20]] adds one key to the x part and one to the y part.
            bool scalar = prop == Property::Alpha || component >= 0;
            if (scalar) {
                if (!Finite(v)) return fail(kat + " value must be a number");
                // Alpha has component -1 and is stored as component 0.
                part(std::max(component, 0)).keys.push_back({time, v.get<float>()});
            } else {
                if (!v.is_array() || v.size() < 2 || v.size() > 3)
                    return fail(kat + " value must be [x, y] or [x, y, z]");
                // A z part gets keys only from those entries that hold a third number.
                for (size_t i = 0; i < v.size(); ++i) {
                    if (!Finite(v[i])) return fail(kat + " value must hold finite numbers");
                    part(static_cast<int>(i)).keys.push_back({time, v[i].get<float>()});
                }
            }
        }
        for (Curve& p : parts) {
            // Stability matters for keys at equal times: their written order survives, so [1, 0]
            // followed by [1, 5] between other keys is a jump to 5 at time 1.
            std::stable_sort(p.keys.begin(), p.keys.end(),
                             [](const Key& a, const Key& b) { return a.time < b.time; });
            clip->curves.push_back(std::move(p));
        }
    }
    // A given length wins over the keys: if it is shorter than the last key, SampleAt never
    // reaches the keys beyond it.
    if (!hasLength) clip->length = lastKey;
    return clip;
}

// Never returns null. On failure it logs a warning and returns a clip without curves, named after
// the file, so the name can still be found and played.
std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& path) {
    std::string stem = std::filesystem::path(path).stem().string();
    auto empty = [&](const std::string& why) {
        Log::Warning("Animation clip '" + path + "': " + why);
        auto c = std::make_shared<AnimationClip>();
        c->name = stem;
        return c;
    };
    std::string why;
    ReadStatus read = ReadStatus::Ok;
    auto j = ReadJsonFile(Assets::Resolve(path), &why, kMaxFileBytes, &read);
    // The read status is checked before the parsed result, so that a missing file, a failed read
    // and bad JSON each get their own message.
    if (read == ReadStatus::Missing) return empty("file not found");
    if (read != ReadStatus::Ok) return empty("the file " + why);
    if (!j) return empty("not valid JSON (" + why + ")");
    std::string error;
    auto clip = FromJson(*j, &error);
    if (!clip) return empty(error);
    // A clip without a name of its own takes the file's: "ui/Open.json" becomes "Open".
    if (clip->name.empty()) clip->name = stem;
    return clip;
}

void AnimationClip::SampleAt(GameObject* root, float t) const {
    if (!root) return;
    t = std::clamp(t, 0.0f, length);
    for (const Curve& c : curves) {
        GameObject* go = root;
        if (!c.path.empty()) {
            Transform* found = root->transform()->Find(c.path);
            // A path that matches no child skips just this curve; the others still apply.
            if (!found) continue;
            go = found->gameObject();
        }
        float v = c.Evaluate(t);
        Transform* tr = go->transform();
        auto* rt = go->GetComponent<RectTransform>();
        switch (c.property) {
            case Property::AnchoredPosition:
                // With a RectTransform only x and y have a meaning here, and a z curve is dropped.
                // Without one, the value is handled as a local position.
                if (rt) {
                    if (c.component == 0)
                        rt->anchoredPosition.x = v;
                    else if (c.component == 1)
                        rt->anchoredPosition.y = v;
                    break;
                }
                [[fallthrough]];
            case Property::LocalPosition: {
                if (rt && c.component < 2) {
                    // A UI object is placed by its RectTransform: turn the position relative to
                    // the parent's pivot into one relative to the anchors.
                    RectTransform* parent = rt->parentRect();
                    // Without a parent rect, positions count from the lower-left corner of a 1920
                    // by 1080 area.
                    Rect pr = parent ? parent->LocalRect() : Rect{0, 0, 1920, 1080};
                    float lo =
                        c.component == 0 ? pr.x + rt->anchorMin.x * pr.w : pr.y + rt->anchorMin.y * pr.h;
                    float hi =
                        c.component == 0 ? pr.x + rt->anchorMax.x * pr.w : pr.y + rt->anchorMax.y * pr.h;
                    float piv = c.component == 0 ? rt->pivot.x : rt->pivot.y;
                    // The reference point lies between the two anchors, at the pivot's fraction.
                    // For a parent 200 wide with pivot 0.5, pr.x is -100; with both anchors at 0
                    // the reference is -100, so v = 30 is stored as 130.
                    float ref = lo + (hi - lo) * piv;
                    (c.component == 0 ? rt->anchoredPosition.x : rt->anchoredPosition.y) = v - ref;
                    break;
                }
                Vector3 p = tr->localPosition();
                // Each curve drives one component, so the current vector is read first and the
                // other two are written back as they were.
                Set(p, c.component, v);
                tr->SetLocalPosition(p);
                break;
            }
            case Property::LocalScale: {
                Vector3 s = tr->localScale();
                if (Get(s, c.component) != v) {
                    Set(s, c.component, v);
                    tr->SetLocalScale(s);
                }
                break;
            }
            case Property::Alpha:
                // A CanvasGroup takes precedence; otherwise the alpha goes to every Graphic on
                // this object, and its children are not touched.
                if (auto* g = go->GetComponent<CanvasGroup>()) {
                    g->alpha = v;
                } else {
                    for (Graphic* gr : go->GetComponents<Graphic>()) gr->color.a = v;
                }
                break;
        }
    }
}

// A string is a path to load through the assets; any other value is parsed as an inline clip. The
// comma expressions make each failure return false whatever Fail itself returns.
bool FieldTraits<AnimationClipEntry>::Read(const Json& j, AnimationClipEntry& out, FieldReader& r) {
    if (j.is_string()) {
        out.path = j.get<std::string>();
        out.clip = Assets::Load<AnimationClip>(out.path);
        if (!out.clip) return r.Fail("clip file with a loader installed (RegisterUiTypes)", j), false;
        return true;
    }
    std::string error;
    // Write prefers the path, so one left over from an earlier read would hide the inline clip.
    out.path.clear();
    out.clip = AnimationClip::FromJson(j, &error);
    if (!out.clip) return r.Fail("clip path or clip object (" + error + ")", j), false;
    // An inline clip has no file name to fall back on, and without a name it could not be played
    // by name.
    if (out.clip->name.empty()) return r.Fail("inline clip with a \"name\"", j), false;
    return true;
}

Json FieldTraits<AnimationClipEntry>::Write(const AnimationClipEntry& e, FieldWriter&) {
    // A clip loaded from a path is saved as that path, not as a copy of its contents.
    if (!e.path.empty()) return e.path;
    return e.clip ? e.clip->source : Json();
}

}  // namespace engine
