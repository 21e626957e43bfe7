#pragma once
/// A keyframed clip for the UI clip player (panel show and hide animations).

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.hpp"
#include "engine/Fields.hpp"
#include "engine/Json.hpp"

namespace engine {

class GameObject;

/// Curves of float keys with linear interpolation. Written as data, in a file such as
/// "anim/PanelShow.json" or inline in an Animation's clip list:
///
///     {"name": "PanelShow", "length": 0.4,
///      "curves": [{"path": "", "property": "localScale", "keys": [[0, [0.5, 0.5]], [0.4, [1, 1]]]},
///                 {"path": "Title", "property": "alpha", "keys": [[0, 0], [0.2, 1]]},
///                 {"property": "anchoredPosition.y", "keys": [[0, -200], [0.4, 0]]}]}
///
/// Properties: "anchoredPosition" (RectTransform, or the Transform's localPosition on objects
/// without one), "localPosition", "localScale" (vectors of 2 or 3; ".x", ".y", ".z" pick one
/// component), and "alpha" (the CanvasGroup on the object, or else its Image or Text colour).
/// `path` names a descendant of the animated object ("" = the object itself). `length` defaults
/// to the time of the last key.
class AnimationClip final {
public:
    enum class Property { AnchoredPosition, LocalPosition, LocalScale, Alpha };

    struct Key {
        float time = 0;
        float value = 0;
    };
    /// One animated float: a component (0 x, 1 y, 2 z) of a property of one object.
    struct Curve {
        std::string path;
        Property property = Property::Alpha;
        int component = 0;
        std::vector<Key> keys;  // sorted by time
        /// The value at `t`: the first key before it, the last key after it, linear between.
        /// At a key's time it is that key's value exactly.
        float Evaluate(float t) const;
    };

    std::string name;
    float length = 0;
    std::vector<Curve> curves;

    /// Parses a clip. On error returns null and says why in `error`.
    static std::shared_ptr<AnimationClip> FromJson(const Json& j, std::string* error);
    /// Asset loader for clip files: a missing or broken file logs one warning and gives an
    /// empty clip named after the file.
    static std::shared_ptr<AnimationClip> LoadFile(const std::string& path);
    /// Applies every curve at `t` (clamped to 0..length) to `root` and its descendants.
    void SampleAt(GameObject* root, float t) const;

    /// The data the clip was read from (for writing scenes back).
    Json source;
};

/// An entry of an Animation's clip list: an asset path, or an inline clip object.
struct AnimationClipEntry {
    std::string path;
    std::shared_ptr<AnimationClip> clip;
};

template <>
struct FieldTraits<AnimationClipEntry> {
    static std::string Kind() { return "clip"; }
    static bool Read(const Json& j, AnimationClipEntry& out, FieldReader& r);
    static Json Write(const AnimationClipEntry& e, FieldWriter&);
};

}  // namespace engine
