#include "meta/ToastMgr.hpp"

#include <filesystem>
#include <vector>

#include "engine/AdNetwork.hpp"
#include "engine/Canvas.hpp"
#include "engine/MainThreadDispatcher.hpp"
#include "engine/Math.hpp"
#include "engine/Objects.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Screenshot.hpp"
#include "engine/Selectable.hpp"
#include "engine/Time.hpp"
#include "services/API.hpp"

namespace starlock {

using namespace engine;

namespace {

// Room kept around what the toast must not cover: the focus frame drawn around the selected
// control reaches 11 px out, and a toast touching a button reads as part of it.
constexpr float kMargin = 16;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect Grown(Rect r) {
    return {r.x - kMargin, r.y - kMargin, r.w + 2 * kMargin, r.h + 2 * kMargin};
}

// Drawn: no canvas above it is switched off (the level's score canvas is, behind the pages).
bool OnShownCanvas(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && !c->enabled()) return false;
    return true;
}

}  // namespace

namespace {
// The toast manager whose scene tells the player about screenshots.
const ToastMgr* g_screenshotToasts = nullptr;
}  // namespace

void ToastMgr::Awake() {
    if (!CheckInstance()) return;
    g_screenshotToasts = this;
    engine::Screenshot::onSaved = [](const std::string& file, bool saved) {
        const std::string name = std::filesystem::path(file).filename().string();
        Show(saved ? "Screenshot saved: " + name : "Screenshot could not be saved");
    };
}

void ToastMgr::OnDestroy() {
    if (g_screenshotToasts != this) return;
    g_screenshotToasts = nullptr;
    engine::Screenshot::onSaved = nullptr;
}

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
    PlaceClearOfControls();
}

void ToastMgr::PlaceClearOfControls() {
    GameObject* go = panel.Get();
    RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt || !go->activeInHierarchy()) return;
    if (!_homeKnown) {
        _homeY = rt->anchoredPosition.y;
        _homeKnown = true;
    }
    rt->anchoredPosition.y = _homeY;

    // What the toast must not cover: every control and shown line of text of the scene (its own
    // excepted) and the banner, which is drawn above everything.
    std::vector<Rect> taken;
    for (Selectable* s : FindObjectsOfType<Selectable>())
        if (s->enabled() && !s->transform()->IsChildOf(go->transform()) && OnShownCanvas(s->gameObject()))
            if (RectTransform* r = s->rectTransform()) taken.push_back(Grown(r->WorldRect()));
    for (Text* t : FindObjectsOfType<Text>())
        if (t->enabled() && !t->text.empty() && !t->transform()->IsChildOf(go->transform()) &&
            OnShownCanvas(t->gameObject()))
            if (auto* r = t->gameObject()->GetComponent<RectTransform>())
                taken.push_back(Grown(r->WorldRect()));
    if (AdNetwork* ads = AdNetwork::Current(); ads && ads->IsBannerVisible())
        taken.push_back(ads->BannerRect());

    const Rect home = rt->WorldRect();
    const RectTransform* parent = rt->parentRect();
    const Rect area = parent ? parent->WorldRect() : Rect{0, 0, 1920, 1080};
    auto clearAt = [&](float dy) {
        Rect r = home;
        r.y += dy;
        if (r.y < area.y || r.y + r.h > area.y + area.h) return false;
        for (const Rect& t : taken)
            if (Overlap(r, t)) return false;
        return true;
    };
    // Screen y grows downwards, anchored y upwards; the panel may be scaled.
    const float size = rt->Size().y;
    const float scale = size > 0 ? home.h / size : 1.0f;
    constexpr float kStep = 10;
    for (float d = 0; d <= area.h; d += kStep) {
        for (float dy : {-d, d}) {
            if (!clearAt(dy)) continue;
            rt->anchoredPosition.y = _homeY - dy / scale;
            return;
        }
    }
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
