#pragma once
/// Reading scene and template files into objects, and writing objects back out.
///
/// A scene file is a JSON object {"name": ..., "objects": [ ... ]}. Each object:
///   {"id": "door", "name": "Door", "tag": "Door", "layer": 0, "active": true,
///    "position": [x, y(, z)], "rotation": degrees about z, "scale": [x, y(, z)],
///    "components": [{"type": "Door", "enabled": true, "fields": {"starRequi": 4}}],
///    "children": [ ... ]}
/// or a placed template: {"template": "templates/Star.json", "id": ..., "name": ..., "position": ...,
///    "overrides": {"CoinPickup": {"value": 2}, "Child/Path:SpriteRenderer": {...}}}.
/// A reference field holds "#id" of an object of the same file (or null). docs/scene-format.md
/// has the whole format.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Json.hpp"
#include "engine/Objects.hpp"

namespace engine {

/// One problem found while loading: where it is and what was wrong.
struct LoadError {
    std::string file;
    std::string objectPath;  // names from the root, '/'-separated
    std::string field;       // "Type.field[2]" or an object key
    std::string message;     // "expected X, found Y" or a plain description
    std::string ToString() const;
};

/// A template (prefab): an object tree kept as data, copied into the world on demand.
class Prefab final {
public:
    /// Loads (and caches) a template by asset path, e.g. "templates/Star.json". Null on error,
    /// with the error logged.
    static std::shared_ptr<const Prefab> Load(const std::string& path);
    /// The same without logging: on failure says why in `error` (file, and line and column
    /// for malformed JSON).
    static std::shared_ptr<const Prefab> Load(const std::string& path, std::string* error);
    static void ClearCache();

    const std::string& path() const { return _path; }
    const Json& root() const { return _root; }

    Prefab(std::string path, Json root) : _path(std::move(path)), _root(std::move(root)) {}

private:
    std::string _path;
    Json _root;
};

/// Result of building objects from data.
struct LoadResult {
    std::vector<GameObject*> roots;  // live on success, empty on failure
    std::vector<LoadError> errors;
    bool ok() const { return errors.empty(); }
    std::string ErrorText() const;
};

class SceneLoader final {
public:
    /// Parses a scene file's text. Malformed JSON reports line and column.
    static std::optional<Json> Parse(const std::string& text, const std::string& file,
                                     std::vector<LoadError>& errors);
    static std::optional<Json> ParseFile(const std::filesystem::path& path, std::vector<LoadError>& errors);

    /// Builds every object of a parsed scene into the current world and activates them.
    /// On any error nothing is left in the world and every error is returned.
    static LoadResult BuildScene(const Json& scene, const std::string& file);
    /// Builds the objects without waking them (roots not yet live); World::Activate wakes them.
    static LoadResult BuildSceneDetached(const Json& scene, const std::string& file);

    /// Copies a template into the world under `parent` (or at the root).
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    static GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    /// Copies a live object with its children and components; references inside the copy
    /// point into the copy, references outside it stay as they were.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                   Transform* parent);

    /// The object as scene data (the same form the loader reads).
    static Json WriteObject(const GameObject* go);
};

}  // namespace engine
