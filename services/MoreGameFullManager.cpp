#include "services/MoreGameFullManager.hpp"

#include "engine/Objects.hpp"
#include "engine/Sprite.hpp"
#include "services/AnalyticsService.hpp"
#include "services/MoregameManager.hpp"

namespace starlock {

using namespace engine;

void MoreGameFullManager::OnEnable() {
    if (closeBtn) closeBtn->SetActive(false);
    StartCoroutine(ShowCloseLater(), "ShowCloseLater");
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
    Destroy(gameObject());
}

}  // namespace starlock
