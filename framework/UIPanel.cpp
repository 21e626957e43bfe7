#include "framework/UIPanel.hpp"

#include <algorithm>

#include "engine/GameObject.hpp"
#include "engine/Time.hpp"

namespace starlock {

using namespace engine;

void UIPanel::Awake() {
    anim = GetComponent<Animation>();
}

void UIPanel::OnEnable() {
    freez = false;
}

void UIPanel::OnDisable() {
    // Deactivating the object stops its clip sequence before it can clear the flag; clear it
    // here so the shared count of playing clips does not stay raised for ever.
    SetIsPlaying(false);
}

void UIPanel::OnDestroy() {
    SetIsPlaying(false);
}

void UIPanel::SetIsPlaying(bool value) {
    if (value == _isPlaying) return;
    _isPlaying = value;
    uiAnimation += value ? 1 : -1;
}

void UIPanel::SetVisible(bool visible, bool immediate) {
    GameObject* go = gameObject();
    if (go->activeSelf() == visible) return;
    currentClip.clear();
    if (visible) {
        go->SetActive(true);
        if (show.empty()) return;
        currentClip = show;
    } else {
        if (hide.empty()) {
            go->SetActive(false);
            return;
        }
        currentClip = hide;
    }
    if (immediate) {
        if (Animation* a = anim.Get()) {
            a->SetClipEnabled(currentClip, true);
            a->SetPosition(currentClip, a->Length(currentClip));
            a->Sample();
            a->SetClipEnabled(currentClip, false);
        }
        // An immediate hide ends hidden: leaving the object up would keep a panel of another
        // page on screen.
        if (!visible) go->SetActive(false);
        return;
    }
    Play(currentClip);
}

void UIPanel::Play(const std::string& clip) {
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(ClipSequence(clip), "UIPanel.Clip");
}

void UIPanel::PlayClip(const std::string& clip) {
    if (_isPlaying) return;
    Play(clip);
}

void UIPanel::DeActive() {
    gameObject()->SetActive(false);
}

Coroutine UIPanel::ClipSequence(std::string clip) {
    SetIsPlaying(true);
    if (Animation* a = anim.Get()) {
        a->Play(clip);
        a->SetPosition(clip, 0);
    }
    while (true) {
        Animation* a = anim.Get();
        if (!a || a->Position(clip) >= a->Length(clip)) break;
        a->SetClipEnabled(clip, true);
        a->SetPosition(clip, a->Position(clip) + std::min(Time::unscaledDeltaTime, Time::maximumDeltaTime));
        a->Sample();
        a->SetClipEnabled(clip, false);
        co_await NextFrame{};
    }
    SetIsPlaying(false);
    if (clip == hide) gameObject()->SetActive(false);
}

}  // namespace starlock
