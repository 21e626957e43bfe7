/*
 * Keeps the build list and the active scene's name, and swaps scenes. LoadScene and LoadSceneAsync
 * only queue a request in one shared state; ProcessPending carries requests out, the immediate one
 * before the background ones, while LoadSceneNow skips the queue. Either way the new objects are
 * first built detached, and ActivateBuilt is reached only when that build has no errors, so bad
 * data leaves the running scene in place. ActivateBuilt then unloads the old objects, makes the
 * new ones live and calls the loaded listeners.
 */
#include "engine/SceneManager.hpp"
#include "core/World.hpp"

#include "engine/RunJournal.hpp"

#include <fstream>

#include "engine/Asset.hpp"
#include "engine/Engine.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/SceneLoader.hpp"

namespace engine {
namespace {
// One background load, whose stage is read from its fields: without `parsed` the file is still to
// be read, with `parsed` but not `checked` it is still to be built, and with both it waits for
// allowSceneActivation. `op` is shared with the caller, who polls it.
struct PendingAsync {
    std::string path;
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    std::optional<Json> parsed;
    bool checked = false;  // built once to find bad data before reporting 0.9
};
struct SceneState {
    std::vector<std::string> buildList;
    std::string active;
    std::string pendingLoad;  // immediate load at the end of this frame
    std::vector<PendingAsync> async;
    std::vector<std::function<void(const std::string&)>> loaded;
    int loadCount = 0;
};
SceneState& S() {
    static SceneState s;
    return s;
}

// The scene's own "name" string wins; otherwise the file name without folder and extension is
// used, so "scenes/Cave.json" gives "Cave".
std::string SceneNameOf(const std::string& nameOrPath, const Json* scene) {
    if (scene && scene->is_object() && scene->contains("name") && (*scene)["name"].is_string())
        return (*scene)["name"].get<std::string>();
    std::filesystem::path p(nameOrPath);
    return p.stem().string();
}

// Returns true when the build failed, so callers stop on true. `error` may be null and is written
// only on failure.
bool ReportErrors(const LoadResult& built, std::string* error) {
    if (built.ok()) return false;
    for (const auto& e : built.errors) Log::Error(e.ToString());
    if (error) *error = built.ErrorText();
    return true;
}

/// Swaps the current scene for objects already built (not yet live).
void ActivateBuilt(const Json& scene, LoadResult& built, const std::string& nameOrPath) {
    Engine* engine = Engine::Current();
    if (engine) engine->ForEachModule([](EngineModule& m) { m.SceneUnloading(); });
    World* world = World::Current();
    world->UnloadSceneObjects();
    // Name and count change before Activate, so code that runs while the new objects go live
    // already sees the new scene as active.
    S().active = SceneNameOf(nameOrPath, &scene);
    ++S().loadCount;
    RunJournal::SceneStarting();
    world->Activate(built.roots);
    auto listeners = S().loaded;  // a listener may add listeners
    for (auto& fn : listeners) fn(S().active);
}

bool ReplaceWith(const Json& scene, const std::string& file, const std::string& nameOrPath,
                 std::string* error) {
    // Built before anything is unloaded: on an error the function returns with the current scene
    // untouched.
    LoadResult built = SceneLoader::BuildSceneDetached(scene, file);
    if (ReportErrors(built, error)) return false;
    ActivateBuilt(scene, built, nameOrPath);
    return true;
}
}  // namespace

bool SceneManager::LoadBuildList(const std::string& assetPath) {
    std::vector<LoadError> errors;
    auto j = SceneLoader::ParseFile(Assets::Resolve(assetPath), errors);
    if (!j) {
        for (auto& e : errors) Log::Error(e.ToString());
        return false;
    }
    if (!j->is_object() || !j->contains("scenes") || !(*j)["scenes"].is_array()) {
        Log::Error(assetPath + ": expected {\"scenes\": [\"Splash\", ...]}");
        return false;
    }
    // Collected in a local list first, so one entry of the wrong type rejects the whole file and
    // the previous build list stays in use.
    std::vector<std::string> names;
    for (const auto& n : (*j)["scenes"]) {
        if (!n.is_string()) {
            Log::Error(assetPath + ": scene names are strings, found " + DescribeJson(n));
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    S().buildList = std::move(names);
    return true;
}

void SceneManager::SetBuildList(std::vector<std::string> names) {
    S().buildList = std::move(names);
}
const std::vector<std::string>& SceneManager::BuildList() {
    return S().buildList;
}

// Returns the first match when a name is listed twice, and -1 when it is absent.
int SceneManager::GetBuildIndexByName(const std::string& name) {
    const auto& list = S().buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

// A build list entry always maps to scenes/<name>.json, even if a file of that name exists
// elsewhere. Any other name ending in .json is taken as a path: used as it is when absolute or
// found from the working directory, else resolved as an asset. An unlisted plain name such as
// "Cave" falls back to scenes/Cave.json.
std::string SceneManager::ResolveScenePath(const std::string& nameOrPath) {
    if (GetBuildIndexByName(nameOrPath) >= 0)
        return Assets::Resolve("scenes/" + nameOrPath + ".json").string();
    std::filesystem::path p(nameOrPath);
    if (p.extension() == ".json") {
        if (p.is_absolute() || std::filesystem::exists(p)) return p.string();
        return Assets::Resolve(nameOrPath).string();
    }
    return Assets::Resolve("scenes/" + nameOrPath + ".json").string();
}

// Only records the request; ProcessPending does the load. A second call before then replaces the
// first, and an empty name cancels it, since empty means nothing is pending.
void SceneManager::LoadScene(const std::string& nameOrPath) {
    S().pendingLoad = nameOrPath;
}

void SceneManager::LoadScene(int buildIndex) {
    const auto& list = S().buildList;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    LoadScene(list[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& nameOrPath) {
    auto op = std::make_shared<AsyncOperation>();
    // The path is resolved now, so later changes to the build list don't affect this load. The
    // file itself is not read until ProcessPending.
    S().async.push_back({ResolveScenePath(nameOrPath), nameOrPath, op, std::nullopt, false});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const auto& list = S().buildList;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        // A bad index still returns an operation, already done, so a caller can poll the result
        // without a null check.
        auto op = std::make_shared<AsyncOperation>();
        op->isDone = true;
        return op;
    }
    return LoadSceneAsync(list[static_cast<size_t>(buildIndex)]);
}

const std::string& SceneManager::GetActiveSceneName() {
    return S().active;
}
int SceneManager::sceneLoadCount() {
    return S().loadCount;
}
// Looks up the active name, which may come from the scene's JSON; if that differs from the listed
// name, the result is -1.
int SceneManager::GetActiveSceneBuildIndex() {
    return GetBuildIndexByName(S().active);
}

void SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
    S().loaded.push_back(std::move(fn));
}
void SceneManager::ClearSceneLoadedListeners() {
    S().loaded.clear();
}

// Loads during the call instead of waiting for ProcessPending. On failure it returns false, keeps
// the current scene and puts the joined error texts in `error` if given.
bool SceneManager::LoadSceneNow(const std::string& nameOrPath, std::string* error) {
    std::string path = ResolveScenePath(nameOrPath);
    std::vector<LoadError> errors;
    auto scene = SceneLoader::ParseFile(path, errors);
    if (!scene) {
        std::string text;
        for (auto& e : errors) {
            Log::Error(e.ToString());
            text += e.ToString();
        }
        if (error) *error = text;
        return false;
    }
    return ReplaceWith(*scene, path, nameOrPath, error);
}

void SceneManager::ProcessPending() {
    SceneState& s = S();
    if (!s.pendingLoad.empty()) {
        // Taken out and cleared before loading, so a LoadScene call made by a listener during this
        // load stays pending for the next call instead of being wiped.
        std::string next = std::move(s.pendingLoad);
        s.pendingLoad.clear();
        LoadSceneNow(next);
    }
    // Background loads take three steps, one per frame end: read the file (progress 0.5),
    // build it to find bad data (0.9), then activate once allowSceneActivation is true (1 and
    // isDone). A file that cannot be read or holds bad data ends the operation with isDone set,
    // progress below 1 and the current scene kept.
    for (size_t i = 0; i < s.async.size();) {
        PendingAsync& a = s.async[i];
        if (!a.parsed) {
            std::vector<LoadError> errors;
            a.parsed = SceneLoader::ParseFile(a.path, errors);
            if (!a.parsed) {
                for (auto& e : errors) Log::Error(e.ToString());
                a.op->isDone = true;
                // Erasing moves the next entry into slot `i`, so the index is not advanced.
                s.async.erase(s.async.begin() + static_cast<long>(i));
                continue;
            }
            a.op->progress = 0.5f;
            ++i;
            continue;
        }
        LoadResult built;
        // The first build serves as the check. If activation is already allowed, the same objects
        // go straight on to be activated in this call.
        if (!a.checked) {
            built = SceneLoader::BuildSceneDetached(*a.parsed, a.path);
            if (ReportErrors(built, nullptr)) {
                a.op->isDone = true;
                s.async.erase(s.async.begin() + static_cast<long>(i));
                continue;
            }
            a.checked = true;
            a.op->progress = 0.9f;
            if (!a.op->allowSceneActivation) {
                // Activation is held back, so the checked objects are discarded and only the
                // parsed JSON is kept while waiting.
                for (GameObject* r : built.roots) World::Current()->DiscardUnbuilt(r);
                ++i;
                continue;
            }
        } else if (!a.op->allowSceneActivation) {
            ++i;
            continue;
        } else {
            // Builds again from the kept JSON because the checked objects were discarded; the file
            // is not read a second time.
            built = SceneLoader::BuildSceneDetached(*a.parsed, a.path);
            if (ReportErrors(built, nullptr)) {
                a.op->isDone = true;
                s.async.erase(s.async.begin() + static_cast<long>(i));
                continue;
            }
        }
        // Moved out and erased before activation: a listener may call LoadSceneAsync, which can
        // reallocate the vector and would leave `a` dangling.
        PendingAsync done = std::move(a);
        s.async.erase(s.async.begin() + static_cast<long>(i));
        ActivateBuilt(*done.parsed, built, done.name);
        done.op->progress = 1.0f;
        done.op->isDone = true;
        // Only one scene change per frame; later ones wait for the next frame.
        break;
    }
}

// Drops requests, listeners and the active name; the build list and the load count are kept.
void SceneManager::Reset() {
    SceneState& s = S();
    s.active.clear();
    s.pendingLoad.clear();
    s.async.clear();
    s.loaded.clear();
}

}  // namespace engine
