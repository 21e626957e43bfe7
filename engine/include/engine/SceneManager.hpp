#pragma once
/// The build list of scenes and scene changes. Scene n of the list is assets/scenes/<name>.json.
/// A change asked for during a frame happens at the end of that frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A scene loading in the background. progress stays below 0.9 while loading, waits at 0.9
/// while allowSceneActivation is false, and is 1 with isDone once the scene is active.
struct AsyncOperation {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class SceneManager final {
public:
    /// Reads the build list file ({"scenes": ["Splash", ...]}). False with a logged error when bad.
    static bool LoadBuildList(const std::string& assetPath = "scenes.json");
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& BuildList();
    static int sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }
    /// Position of a scene in the build list, or -1.
    static int GetBuildIndexByName(const std::string& name);

    /// Replaces the current scene at the end of this frame. A name of the build list, or a path
    /// to a scene file.
    static void LoadScene(const std::string& nameOrPath);
    static void LoadScene(int buildIndex);
    /// Loads in the background; see AsyncOperation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static const std::string& GetActiveSceneName();
    /// Scenes made active since the program started; it goes up by one with every scene change.
    static int sceneLoadCount();
    /// -1 when the active scene is not in the build list.
    static int GetActiveSceneBuildIndex();

    /// Called with the scene name after every scene has loaded and woken.
    static void AddSceneLoadedListener(std::function<void(const std::string&)> fn);
    static void ClearSceneLoadedListeners();

    /// The file behind a name or path (a build-list name maps to scenes/<name>.json).
    static std::string ResolveScenePath(const std::string& nameOrPath);

    /// Loads a scene now, replacing the current one. False (and the old scene kept) on error.
    static bool LoadSceneNow(const std::string& nameOrPath, std::string* error = nullptr);

    /// Runs pending loads; the engine calls it at the end of each frame.
    static void ProcessPending();
    /// Forgets pending loads and the active scene (engine start and tests).
    static void Reset();
};

}  // namespace engine
