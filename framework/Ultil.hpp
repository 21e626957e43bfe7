#pragma once
/// Scene-name helpers over the build list. Positions 0 to 2 hold the splash, the menu and the
/// loading screen; level n sits at position n + 2.

#include <string>

namespace starlock {

class Ultil final {
public:
    Ultil() = delete;
    /// The part of a scene path after its last '/' and before its last '.', so
    /// "scenes/Level_7.json" yields "Level_7". A path without a '.' after its last '/' keeps the
    /// rest of the path.
    static std::string GetSceneNameFromScenePath(const std::string& scenePath);
    /// The name of the scene at that position of the build list; empty outside the list.
    static std::string GetSceneNameByBuildIndex(int buildIndex);
    /// The name of the scene of level `levelID` (position levelID + 2); empty when not built.
    static std::string GetSceneName(int levelID);
    /// The level number of the scene at `sceneIndex`.
    static int GetLevelID(int sceneIndex) { return sceneIndex - 2; }
    /// The name of the scene after the active one in the build list, or empty when the active
    /// scene is the last one or not in the list.
    static std::string GetNextSceneName();
};

}  // namespace starlock
