#include "meta/ToastMgr.hpp"

#include "engine/MainThreadDispatcher.hpp"
#include "engine/Math.hpp"
#include "engine/Time.hpp"
#include "services/API.hpp"

namespace starlock {

using namespace engine;

void ToastMgr::Show(const std::string& mess, std::function<void()> callback) {
    (void)callback;
    MainThreadDispatcher::Post([mess] {
        if (ToastMgr* toast = Instance()) toast->ShowNow(mess);
    });
}

void ToastMgr::ShowSponsor(std::function<void(bool)> callback) {
    MainThreadDispatcher::Post([callback = std::move(callback)] {
        ToastMgr* toast = Instance();
        if (!toast) return;
        toast->callBackSponsor = callback;
        if (GameObject* sponsor = toast->panelSponsor.Get()) sponsor->SetActive(true);
        toast->Invoke([toast] { toast->DeActiveSponsor(); }, 1.5f, "DeActiveSponsor");
    });
}

void ToastMgr::DeActiveSponsor() {
    if (GameObject* sponsor = panelSponsor.Get()) sponsor->SetActive(false);
    API* api = API::Instance();
    if (!api) return;
    // The video may end after this scene is gone.
    api->ShowReward([self = Ref<ToastMgr>(this)](bool success) {
        if (ToastMgr* toast = self.Get(); toast && toast->callBackSponsor) toast->callBackSponsor(success);
    });
}

void ToastMgr::ShowNow(const std::string& mess) {
    GameObject* go = panel.Get();
    if (go) go->SetActive(true);
    if (Text* text = toastText.Get()) text->text = mess;
    _shownAt = Time::realtimeSinceStartup;
    if (go)
        if (auto* group = go->GetComponent<CanvasGroup>()) group->alpha = 0;
}

std::string ToastMgr::CurrentToast() const {
    const GameObject* go = panel.Get();
    const Text* text = toastText.Get();
    if (!go || !go->activeInHierarchy() || !text) return {};
    return text->text;
}

void ToastMgr::Update() {
    if (_shownAt < 0) return;
    GameObject* go = panel.Get();
    if (!go) return;
    // Real time: a toast over the pause page shows and hides like any other.
    const float age = static_cast<float>(Time::realtimeSinceStartup - _shownAt);
    const float fade = fadeSeconds > 0 ? fadeSeconds : 0.0001f;
    float alpha = 1;
    if (age < fade) {
        alpha = age / fade;
    } else if (age > fade + showSeconds) {
        alpha = 1 - (age - fade - showSeconds) / fade;
    }
    if (auto* group = go->GetComponent<CanvasGroup>()) group->alpha = Mathf::Clamp01(alpha);
    if (age >= 2 * fade + showSeconds) {
        go->SetActive(false);
        _shownAt = -1;
    }
}

}  // namespace starlock
