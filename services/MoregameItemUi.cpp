/*
 * Fills one icon slot in two steps: it asks the manager for a game, and the manager later calls
 * SetIcon with the picture. If the list is not prepared yet, a coroutine waits for the manager's
 * shared flag and then asks. IsLoading, which the manager also sets and clears, spans both waits
 * and holds back further requests.
 */
#include "services/MoregameItemUi.hpp"

#include "engine/RectTransform.hpp"
#include "engine/Sprite.hpp"
#include "services/AnalyticsService.hpp"
#include "services/MoregameManager.hpp"

namespace starlock {

using namespace engine;
namespace {

MoregameManager* Manager() {
    return FindObjectOfType<MoregameManager>();
}

}  // namespace

void MoregameItemUi::OnEnable() {
    if (IconView) IconView->gameObject()->SetActive(false);
    // Before Start has run, the request is left to Start, so the first showing does not ask twice.
    if (_started) AskForGame();
}

void MoregameItemUi::Start() {
    _started = true;
    AskForGame();
}

void MoregameItemUi::AskForGame() {
    MoregameManager* manager = Manager();
    if (!manager || IsLoading) return;
    if (MoregameManager::IsMoregameLoaded)
        manager->GetGame(this);
    else
        StartCoroutine(WaitForList(), "WaitForList");
}

Coroutine MoregameItemUi::WaitForList() {
    IsLoading = true;
    co_await WaitUntil{[] { return MoregameManager::IsMoregameLoaded; }};
    // Cleared before asking because GetGame can return without starting a load, and the slot would
    // then stay marked as loading.
    IsLoading = false;
    if (MoregameManager* manager = Manager()) manager->GetGame(this);
}

void MoregameItemUi::SetIcon(const std::shared_ptr<Texture>& texture) {
    IsLoading = false;
    if (IconView) {
        IconView->sprite =
            Asset<Sprite>{texture ? texture->path : std::string(), Sprite::FromTexture(texture)};
        // The image stays hidden from OnEnable until here, so no earlier picture shows meanwhile.
        IconView->gameObject()->SetActive(true);
        if (UseNativeSize && texture)
            if (auto* rt = IconView->gameObject()->GetComponent<RectTransform>())
                rt->sizeDelta = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
    }
    if (NameView) NameView->SetText(Infor.GameName);
    AnalyticsService::LogEvent("MorgameAPI", "Show", Infor.GameName);
}

void MoregameItemUi::OnClick() {
    if (MoregameManager* manager = Manager()) manager->OnClick(this);
    AnalyticsService::LogEvent("MorgameAPI", "Click", Infor.GameName);
}

}  // namespace starlock
