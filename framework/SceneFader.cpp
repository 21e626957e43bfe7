/*
 * Fades a cover image by stepping one alpha value per frame, and changes scene once the cover is
 * opaque. Enabling the component clears the cover away; LoadScene fades it back in, then loads the
 * scene directly, without the loading screen.
 */
#include "framework/SceneFader.hpp"

#include "engine/SceneManager.hpp"
#include "engine/Time.hpp"
#include "framework/EventDispatcher.hpp"
#include "framework/LoadingSceneManager.hpp"

namespace starlock {

using namespace engine;

void SceneFader::OnEnable() {
    StartCoroutine(Fade(FadeDirection::Out), "Fade");
}

void SceneFader::LoadScene(const std::string& sceneName) {
    StartCoroutine(FadeAndLoadScene(FadeDirection::In, sceneName), "FadeAndLoadScene");
}

void SceneFader::SetColorImage(float& alpha, FadeDirection fadeDirection) {
    if (Image* image = fadeOutUIImage.Get()) {
        Color c = image->color;
        c.a = Mathf::Clamp01(alpha);
        image->color = c;
    }
    // fadeSpeed is a duration, not a rate: at 0.8, a 0.02 s frame gives a step of 0.025, about
    // forty frames per fade.
    const float step = fadeSpeed > 0 ? Time::deltaTime / fadeSpeed : 1.0f;
    alpha += fadeDirection == FadeDirection::Out ? -step : step;
}

Coroutine SceneFader::Fade(FadeDirection fadeDirection) {
    if (fadeDirection == FadeDirection::Out) {
        _alpha = 1;
        while (_alpha >= 0) {
            SetColorImage(_alpha, fadeDirection);
            co_await NextFrame{};
        }
        if (Image* image = fadeOutUIImage.Get()) image->gameObject()->SetActive(false);
    } else {
        _alpha = 0;
        // An earlier fade-out turned the object off, so it must be active again to be seen.
        if (Image* image = fadeOutUIImage.Get()) image->gameObject()->SetActive(true);
        while (_alpha <= 1) {
            SetColorImage(_alpha, fadeDirection);
            co_await NextFrame{};
        }
    }
}

Coroutine SceneFader::FadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad) {
    co_await Fade(fadeDirection);
    // Cleared before the load, so listeners added by the new scene are not dropped.
    EventDispatcher::ClearAllListener();
    // A scene that is not there would leave the screen dark: the menu opens instead.
    SceneManager::LoadScene(LoadingSceneManager::SceneOrMenu(sceneToLoad, "SceneFader"));
}

}  // namespace starlock
