#pragma once
/// The refill operations that the menu (UIController) and the levels' pages (PauseGame) share:
/// a rewarded video behind the "is one ready" check, and lives for a video or for coins.

#include <functional>

#include "engine/Component.hpp"
#include "engine/LivesStore.hpp"

namespace starlock {

/// Shows a rewarded video: at once when one is ready, after it loads (behind the loading overlay)
/// while one is loading; with videos switched off or no ad adapter, the toast "Video Ads are
/// unavailable at the moment". `earned` runs (with `owner`) once the video was watched to the end, unless
/// `owner`, the component that asked, is gone by then. Nothing happens without the API.
void ShowRewardedVideo(engine::Component* owner, std::function<void(engine::Component*)> earned);

/// Whether a refill tells the player what was given ("You Got 1 Life", "You Got 5 Lifes").
enum class RefillToasts { Silent, Announce };

/// The refill page's button `id` for `owner`: 0 one life for a rewarded video; 1 one life for
/// GameConfig::Cost1Life coins; 2 five lives for GameConfig::Cost5Life coins. With more than 4
/// lives nothing is bought; short of coins, the toast "Out of Coin" and then `openShop`. Every
/// change posts UpdateData. Without a lives store it warns "<owner type>: no lives store;
/// refill ignored".
void RefillLives(engine::Component* owner, engine::LivesStore* lives, int id, RefillToasts toasts,
                 const std::function<void()>& openShop);

}  // namespace starlock
