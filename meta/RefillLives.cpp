#include "meta/RefillLives.hpp"

#include "engine/Log.hpp"
#include "framework/EventDispatcherExtension.hpp"
#include "framework/GameConfig.hpp"
#include "meta/GameData.hpp"
#include "meta/ToastMgr.hpp"
#include "services/API.hpp"

namespace starlock {

using namespace engine;

void ShowRewardedVideo(Component* owner, std::function<void(Component*)> earned) {
    API* api = API::Instance();
    if (!api) return;
    // A video still loading is waited for behind the loading overlay (the facade shows it the
    // moment it loads, or says it is unavailable once every retry failed); only with no videos
    // at all in this run does the player hear it at once.
    const bool videosOn = api->adapter && api->apiInfor.IsUseReward;
    if (!api->IsRewardLoaded() && !videosOn) {
        ToastMgr::Show("Video Ads are unavailable at the moment");
        return;
    }
    api->ShowReward([self = Ref<Component>(owner), earned = std::move(earned)](bool success) {
        Component* me = self.Get();
        if (success && me) earned(me);
    });
}

void RefillLives(Component* owner, LivesStore* lives, int id, RefillToasts toasts,
                 const std::function<void()>& openShop) {
    if (!lives) {
        Log::Warning(owner->TypeName() + ": no lives store; refill ignored");
        return;
    }
    const bool announce = toasts == RefillToasts::Announce;
    if (id == 0) {
        // The video way is taken before the check on the number of lives, so it gives its life
        // even to a player who has more than 4.
        ShowRewardedVideo(owner, [store = Ref<LivesStore>(lives), announce](Component* me) {
            if (LivesStore* s = store.Get()) s->GiveLives(1);
            EventDispatcherExtension::PostEvent(me, EventID::UpdateData);
            if (announce) ToastMgr::Show("You Got 1 Life");
        });
        return;
    }
    if (id != 1 && id != 2) return;
    const int price = id == 1 ? GameConfig::Cost1Life : GameConfig::Cost5Life;
    // With 4 lives a purchase still goes through, with 5 it ends here without a toast and before
    // the coins are looked at.
    if (lives->Lives() > 4) return;
    if (GameData::Coin() < price) {
        ToastMgr::Show("Out of Coin");
        if (openShop) openShop();
        return;
    }
    GameData::SetCoin(GameData::Coin() - price);
    lives->GiveLives(id == 1 ? 1 : 5);
    EventDispatcherExtension::PostEvent(owner, EventID::UpdateData);
    if (announce) ToastMgr::Show(id == 1 ? "You Got 1 Life" : "You Got 5 Lifes");
}

}  // namespace starlock
