/*
 * Derives scene names from the paths in the engine's build list. Lookups by level and by active
 * scene both end in GetSceneNameByBuildIndex, whose range check covers them.
 */
#include "framework/Ultil.hpp"

#include "engine/SceneManager.hpp"

namespace starlock {

std::string Ultil::GetSceneNameFromScenePath(const std::string& scenePath) {
    const auto slash = scenePath.rfind('/');
    const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = scenePath.rfind('.');
    // A dot inside a folder name is no extension: in "v1.2/Menu" the dot is at 2 and begin is 5,
    // so the result is "Menu".
    if (dot == std::string::npos || dot < begin) return scenePath.substr(begin);
    return scenePath.substr(begin, dot - begin);
}

std::string Ultil::GetSceneNameByBuildIndex(int buildIndex) {
    const auto& list = engine::SceneManager::BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
    return GetSceneNameFromScenePath(list[static_cast<std::size_t>(buildIndex)]);
}

std::string Ultil::GetSceneName(int levelID) {
    return GetSceneNameByBuildIndex(levelID + 2);
}

std::string Ultil::GetNextSceneName() {
    const int active = engine::SceneManager::GetActiveSceneBuildIndex();
    // Without this, -1 + 1 would yield the first scene of the list.
    if (active < 0) return {};
    return GetSceneNameByBuildIndex(active + 1);
}

}  // namespace starlock
