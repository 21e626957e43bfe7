#pragma once
/// The scene loader: every scene change of the menus, the levels and the splash goes through
/// LoadScene, which shows the loading-screen scene; the behaviour in that scene loads the next
/// scene in the background, fills its bar and lets the scene in when it is ready.

#include <memory>
#include <string>

#include "engine/Behaviour.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/Image.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Text.hpp"

namespace starlock {

class LoadingSceneManager : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LoadingSceneManager>& f) {
        f("LoadingText", &LoadingSceneManager::LoadingText)
            .Doc("loading text, captured before the first frame and written back when loading starts");
        f("LoadingProgressBar", &LoadingSceneManager::LoadingProgressBar)
            .Doc("progress bar, faded out when loading is complete (its object carries the progress image)");
        f("LoadingAnimation", &LoadingSceneManager::LoadingAnimation).Doc("shown while loading");
        f("LoadingCompleteAnimation", &LoadingSceneManager::LoadingCompleteAnimation)
            .Doc("shown when loading is complete");
        f("ProgressBarSpeed", &LoadingSceneManager::ProgressBarSpeed)
            .Unit("1/s")
            .Range(0, 1000)
            .Doc("how fast the progress bar fills: bar lengths per second of game time");
        f("ExitFadeDuration", &LoadingSceneManager::ExitFadeDuration)
            .Unit("s")
            .Range(0, 60)
            .Doc("game time before the new scene is let in");
        f("LoadCompleteDelay", &LoadingSceneManager::LoadCompleteDelay)
            .Unit("s")
            .Range(0, 60)
            .Doc("game time the complete state is shown before moving on");
    }

    /// The intermediate scene (shared).
    static inline std::string LoadingScreenSceneName = "LoadingScreen";
    /// The scene to reach (shared); stays set until the next LoadScene.
    static inline std::string _sceneToLoad;
    /// A toast for the menu to show when it opens after a failed load (shared, empty = none).
    static inline std::string pendingToast;
    /// The page the menu shows when it is next created (empty: its default page); read by the
    /// menu as UIController::PageOpen.
    static inline std::string pageToOpen;

    /// Its text is captured before the first frame and written back when loading starts.
    engine::Ref<engine::Text> LoadingText;
    /// Faded out when loading is complete; its object also carries the progress image.
    engine::Ref<engine::CanvasGroup> LoadingProgressBar;
    /// Shown while loading.
    engine::Ref<engine::CanvasGroup> LoadingAnimation;
    /// Shown when loading is complete.
    engine::Ref<engine::CanvasGroup> LoadingCompleteAnimation;
    /// Fill units per second of game time.
    float ProgressBarSpeed = 2;
    /// Seconds of game time before the new scene is let in.
    float ExitFadeDuration = 0.2f;
    /// Seconds of game time after the complete state is shown.
    float LoadCompleteDelay = 0.5f;

    /// Moves to `sceneToLoad` through the loading screen; `page` is the page the menu shows when
    /// it is next created (empty = its default page). A name outside the build list goes to the
    /// menu instead, with a warning; a request made while another load runs is ignored with a
    /// warning; without a loading-screen scene the scene is loaded directly.
    static void LoadScene(const std::string& sceneToLoad, const std::string& page = "");
    /// For the loaders that change scene without the loading screen: `sceneName` when it is in
    /// the build list and its file is there (or names a scene file that is there), otherwise "Main_Menu",
    /// with a warning naming `who` and the toast "Level not available" for the menu to show.
    static std::string SceneOrMenu(const std::string& sceneName, const std::string& who);
    /// A load asked for by LoadScene has not reached its scene yet.
    static bool IsLoading();
    /// Forgets a running load (tests and engine start).
    static void ResetForTests();

    /// The progress image: the Image on LoadingProgressBar's object.
    engine::Image* ProgressImage() const;
    float fillTarget() const { return _fillTarget; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    virtual engine::Coroutine LoadAsynchronously();
    virtual void LoadingSetup();
    virtual void LoadingComplete();

private:
    /// Fades a canvas group to `alpha` over `duration` seconds (real or game time), eased.
    engine::Coroutine FadeCanvasGroup(engine::Ref<engine::CanvasGroup> target, float duration, float alpha,
                                      bool realtime);
    void LoadFailed();

    std::shared_ptr<engine::AsyncOperation> _asyncOperation;
    float _fillTarget = 0;
    std::string _loadingTextValue;
};

}  // namespace starlock
