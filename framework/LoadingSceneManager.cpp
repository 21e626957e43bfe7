/*
 * Takes the game from one scene to the next by way of a loading screen. The static LoadScene
 * stores the target and the current load count, then opens the loading screen, whose component
 * picks the target up in Start and runs LoadAsynchronously. That coroutine raises a fill target,
 * Update moves the bar towards it, and the scene is let in once the bar is full. Static state
 * carries the request across the scene change, and IsLoading reads it to turn away a second
 * request.
 */
#include "framework/LoadingSceneManager.hpp"

#include <filesystem>

#include "engine/Log.hpp"
#include "engine/Math.hpp"
#include "engine/Time.hpp"

namespace starlock {

using namespace engine;

namespace {
constexpr const char* kMenu = "Main_Menu";

// The load count at the moment of the last request, while that request has not left its
// scene; -1 when no request waits.
int g_requestedAt = -1;
// A loading screen is loading its scene.
bool g_running = false;

// Needs both a build-list entry and a file on disk; with the error code passed in, a file-system
// failure counts as a missing scene instead of throwing.
bool SceneExists(const std::string& name) {
    if (SceneManager::GetBuildIndexByName(name) < 0) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(SceneManager::ResolveScenePath(name), ec);
}

float SmoothStep(float from, float to, float t) {
    t = Mathf::Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
}  // namespace

bool LoadingSceneManager::IsLoading() {
    if (g_running) return true;
    if (g_requestedAt < 0) return false;
    // For a request made at count 4, this is true at 4, and at 5 only while the loading screen is
    // the active scene.
    const int loads = SceneManager::sceneLoadCount();
    // Still in the scene that asked, or in the loading screen before its loader has started.
    return loads == g_requestedAt ||
           (loads == g_requestedAt + 1 && SceneManager::GetActiveSceneName() == LoadingScreenSceneName);
}

void LoadingSceneManager::ResetForTests() {
    g_requestedAt = -1;
    g_running = false;
    _sceneToLoad.clear();
    pendingToast.clear();
    LoadingScreenSceneName = "LoadingScreen";
}

std::string LoadingSceneManager::SceneOrMenu(const std::string& sceneName, const std::string& who) {
    // A scene file named by its path (tools and tests) needs no place in the build list.
    std::error_code ec;
    const bool isPath = std::filesystem::path(sceneName).extension() == ".json";
    if (SceneExists(sceneName) ||
        (isPath && std::filesystem::is_regular_file(SceneManager::ResolveScenePath(sceneName), ec)))
        return sceneName;
    Log::Warning(who + ": no scene '" + sceneName + "' in the build list; going to " + kMenu);
    pendingToast = "Level not available";
    return kMenu;
}

void LoadingSceneManager::LoadScene(const std::string& sceneToLoad, const std::string& page) {
    if (IsLoading()) {
        Log::Warning("LoadingSceneManager: '" + sceneToLoad + "' asked for while '" + _sceneToLoad +
                     "' is loading; ignored");
        return;
    }
    std::string target = sceneToLoad;
    if (!SceneExists(target)) {
        Log::Warning("LoadingSceneManager: no scene '" + target + "' in the build list; going to " + kMenu);
        pendingToast = "Level not available";
        target = kMenu;
        // Giving up here leaves _sceneToLoad and g_requestedAt untouched, so IsLoading stays false
        // and a later request is accepted.
        if (!SceneExists(target)) {
            Log::Error(std::string("LoadingSceneManager: the menu scene is missing too; staying here"));
            return;
        }
    }
    pageToOpen = page;
    _sceneToLoad = target;
    // Must be taken before the load call, since IsLoading counts loads from this value.
    g_requestedAt = SceneManager::sceneLoadCount();
    if (!LoadingScreenSceneName.empty() && SceneExists(LoadingScreenSceneName)) {
        SceneManager::LoadScene(LoadingScreenSceneName);
    } else {
        Log::Warning("LoadingSceneManager: no loading-screen scene '" + LoadingScreenSceneName +
                     "'; loading '" + target + "' directly");
        SceneManager::LoadScene(target);
    }
}

Image* LoadingSceneManager::ProgressImage() const {
    CanvasGroup* bar = LoadingProgressBar.Get();
    return bar ? bar->GetComponent<Image>() : nullptr;
}

void LoadingSceneManager::Start() {
    if (Text* text = LoadingText.Get()) _loadingTextValue = text->text;
    if (!_sceneToLoad.empty()) StartCoroutine(LoadAsynchronously(), "LoadAsynchronously");
}

// LoadAsynchronously waits for this fill to reach 1, so with a progress image ProgressBarSpeed
// must be above 0. At speed 2, a 0.02 s frame moves the bar by at most 0.04.
void LoadingSceneManager::Update() {
    Image* image = ProgressImage();
    if (!image) return;
    image->fillAmount = Mathf::Clamp01(
        Mathf::MoveTowards(image->fillAmount, _fillTarget, Time::deltaTime * ProgressBarSpeed));
}

void LoadingSceneManager::OnDestroy() {
    g_running = false;
}

void LoadingSceneManager::LoadingSetup() {
    if (Image* image = ProgressImage()) image->fillAmount = 0;
    if (Text* text = LoadingText.Get()) text->text = _loadingTextValue;
}

void LoadingSceneManager::LoadingComplete() {
    StartCoroutine(FadeCanvasGroup(LoadingProgressBar, 0.1f, 0, true));
    StartCoroutine(FadeCanvasGroup(LoadingAnimation, 0.1f, 0, true));
    StartCoroutine(FadeCanvasGroup(LoadingCompleteAnimation, 0.1f, 1, true));
}

Coroutine LoadingSceneManager::LoadAsynchronously() {
    g_running = true;
    LoadingSetup();
    _asyncOperation = SceneManager::LoadSceneAsync(_sceneToLoad);
    // Holds the new scene back until the bar is full and the closing delays are over.
    _asyncOperation->allowSceneActivation = false;
    while (_asyncOperation->progress < 0.9f) {
        // An operation that is done while still below 0.9 is taken as failed.
        if (_asyncOperation->isDone) {
            LoadFailed();
            co_return;
        }
        _fillTarget = _asyncOperation->progress;
        co_await NextFrame{};
    }
    _fillTarget = 1;
    // Without a progress image there is nothing to wait for.
    co_await WaitUntil{[this] {
        Image* image = ProgressImage();
        return !image || image->fillAmount >= 1.0f;
    }};
    LoadingComplete();
    // The two waits add up, 0.5 + 0.2 = 0.7 s with the defaults, which at normal game speed
    // outlasts the 0.1 s fades.
    co_await WaitForSeconds{LoadCompleteDelay};
    co_await WaitForSeconds{ExitFadeDuration};
    _asyncOperation->allowSceneActivation = true;
}

void LoadingSceneManager::LoadFailed() {
    g_running = false;
    g_requestedAt = -1;
    const std::string failed = _sceneToLoad;
    Log::Warning("LoadingSceneManager: '" + failed + "' could not be loaded; going to " + kMenu);
    pendingToast = "Could not open " + failed;
    // A failed menu load ends here, so the fallback cannot restart itself without end.
    if (failed == kMenu) {
        Log::Error("LoadingSceneManager: the menu could not be loaded");
        return;
    }
    _sceneToLoad = kMenu;
    StartCoroutine(LoadAsynchronously(), "LoadAsynchronously");
}

Coroutine LoadingSceneManager::FadeCanvasGroup(Ref<CanvasGroup> target, float duration, float alpha,
                                               bool realtime) {
    if (!target) co_return;
    const float start = target->alpha;
    float t = 0;
    while (t < 1) {
        CanvasGroup* group = target.Get();
        if (!group) co_return;
        group->alpha = SmoothStep(start, alpha, t);
        const float frame = realtime ? Time::unscaledDeltaTime : Time::deltaTime;
        // A 0.016 s frame in a 0.1 s fade adds 0.16, so t passes 1 after seven steps; a duration
        // of 0 ends the loop after one.
        t += duration > 0 ? frame / duration : 1.0f;
        co_await NextFrame{};
    }
    if (CanvasGroup* group = target.Get()) group->alpha = alpha;
}

}  // namespace starlock
