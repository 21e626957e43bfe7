#pragma once
/// The menu scene's controller: the page asked for on arrival, level start, the refill and shop
/// buttons, and the settings page's desktop options.

#include <string>

#include "engine/Fields.hpp"
#include "engine/LivesStore.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "framework/SingletonBehaviour.hpp"
#include "meta/ScrollSnapRect.hpp"

namespace starlock {

class UIController final : public SingletonBehaviour<UIController> {
public:
    static void Describe(engine::Fields<UIController>& f) {
        f("livesManager", &UIController::livesManager).Doc("the menu's lives store");
        f("scrollSnapRect", &UIController::scrollSnapRect).Doc("the paged view of the level grid");
        f.Method("OnPressClickLevel", &UIController::OnPressClickLevel);
        f.Method("OnPressLife", &UIController::OnPressLife);
        f.Method("OnPressOpenLife", &UIController::OnPressOpenLife);
        f.Method("OnPressOpenShop", &UIController::OnPressOpenShop);
        f.Method("OnPressRefill", &UIController::OnPressRefill);
        f.Method("OnPressWatchAdsGetCoin", &UIController::OnPressWatchAdsGetCoin);
        f.Method("ShowPage", &UIController::ShowPage);
        f.Method("ClosePopup", &UIController::ClosePopup);
    }

    /// The menu's lives store.
    engine::Ref<engine::LivesStore> livesManager;
    /// The paged view of the level grid.
    engine::Ref<ScrollSnapRect> scrollSnapRect;

    /// The page to show when the menu scene is next created (shared; empty = its default page).
    static inline std::string& PageOpen = LoadingSceneManager::pageToOpen;
    /// Forgets the page asked for (between runs).
    static void ResetShared() { PageOpen.clear(); }

    /// Starts level `level`: "RefillPage" with no lives left, otherwise a fresh attempt through
    /// the loading screen.
    void OnPressClickLevel(int level);
    /// "RefillFullPage" with full lives, otherwise "RefillPage".
    void OnPressLife();
    void OnPressOpenLife();
    void OnPressOpenShop();
    /// 0: a life for a rewarded video; 1: one life for coins; 2: five lives for coins.
    void OnPressRefill(int id);
    /// Coins for a rewarded video.
    void OnPressWatchAdsGetCoin();
    /// Plays "button" and shows a page by name (the menu's own page buttons).
    void ShowPage(const std::string& page);
    /// Plays "button" and closes a popup ("RefillPage", "RefillFullPage", "ShopPage"): back to
    /// the page it was opened from (the title page or the level grid), however many popups led
    /// from one to the next.
    void ClosePopup();
    /// The page popups return to: the last page shown that is not a popup.
    const std::string& basePage() const { return _basePage; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::string _basePage = "MenuPage";
    engine::LivesStore* Lives();
};

}  // namespace starlock
