#pragma once
/// Darkens the screen with a full-screen image before it loads a scene, and lightens it when
/// its scene starts.

#include <string>

#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/Image.hpp"
#include "framework/SingletonBehaviour.hpp"

namespace starlock {

class SceneFader final : public SingletonBehaviour<SceneFader> {
public:
    enum class FadeDirection { In = 0, Out = 1 };

    static void Describe(engine::Fields<SceneFader>& f) {
        f("fadeOutUIImage", &SceneFader::fadeOutUIImage).Doc("UI image that covers the screen");
        f("fadeSpeed", &SceneFader::fadeSpeed).Unit("s").Range(0, 60).Doc("game time one fade takes");
        f.Method("LoadScene", &SceneFader::LoadScene);
    }

    /// A UI image that covers the screen.
    engine::Ref<engine::Image> fadeOutUIImage;
    /// Seconds of game time one fade takes.
    float fadeSpeed = 0.8f;

    /// Darkens the screen, empties the event bus and loads `sceneName`.
    void LoadScene(const std::string& sceneName);
    /// In: the cover fades in and stays; Out: the cover fades out and turns off.
    engine::Coroutine Fade(FadeDirection fadeDirection);
    engine::Coroutine FadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad);
    /// One fade step: applies `alpha` to the cover, then moves it by a frame's share.
    void SetColorImage(float& alpha, FadeDirection fadeDirection);

    void OnEnable() override;

private:
    float _alpha = 0;
};

}  // namespace starlock
