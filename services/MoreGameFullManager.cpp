#include "services/MoreGameFullManager.hpp"

#include "engine/EventSystem.hpp"
#include "engine/Objects.hpp"
#include "engine/Sprite.hpp"
#include "services/AnalyticsService.hpp"
#include "services/MoregameManager.hpp"

namespace starlock {

using namespace engine;

void MoreGameFullManager::OnEnable() {
    // The page under the promotion keeps no focus, so Return does not press its control unseen;
    // the close button takes the focus (and Escape or the gamepad's B) once it shows.
    _focusBefore = EventSystem::selectedGameObject();
    EventSystem::SetSelectedGameObject(nullptr);
    if (closeBtn) closeBtn->SetActive(false);
    StartCoroutine(ShowCloseLater(), "ShowCloseLater");
}

void MoreGameFullManager::Update() {
    // The arrows may not walk the focus out onto the page under the promotion: it goes back to
    // the close button (or to nothing before that shows).
    GameObject* selected = EventSystem::selectedGameObject();
    if (!selected || selected->transform()->IsChildOf(transform())) return;
    GameObject* close = closeBtn.Get();
    EventSystem::SetSelectedGameObject(close && close->activeInHierarchy() ? close : nullptr);
}

Coroutine MoreGameFullManager::ShowCloseLater() {
    co_await WaitForSeconds{3};
    if (closeBtn) closeBtn->SetActive(true);
}

void MoreGameFullManager::ShowMoregame(const std::shared_ptr<Texture>& texture) {
    AnalyticsService::LogEvent("MorgameAPI", "FullShow", Infor.GameName);
    if (Img)
        Img->sprite = Asset<Sprite>{texture ? texture->path : std::string(), Sprite::FromTexture(texture)};
}

void MoreGameFullManager::ButtonDownloadClick() {
    AnalyticsService::LogEvent("MorgameAPI", "FullClick", Infor.GameName);
    if (MoregameManager* m = FindObjectOfType<MoregameManager>()) m->OpenStorePage(Infor);
}

void MoreGameFullManager::ButtonCloseClick() {
    GameObject* before = _focusBefore.Get();
    EventSystem::SetSelectedGameObject(before && before->activeInHierarchy() ? before : nullptr);
    Destroy(gameObject());
}

}  // namespace starlock
