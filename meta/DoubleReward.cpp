#include "meta/DoubleReward.hpp"

#include "framework/EventDispatcherExtension.hpp"
#include "meta/GameData.hpp"
#include "meta/NumberOfCoins.hpp"
#include "services/API.hpp"

namespace starlock {

void DoubleReward::DoubleAds() {
    API* api = API::Instance();
    if (!api || _paid) return;
    engine::Ref<DoubleReward> self(this);
    api->ShowReward([self](bool success) {
        DoubleReward* d = self.Get();
        // The level's coins are paid again once: a second tap answered late pays nothing more.
        if (!success || (d && d->_paid)) return;
        if (d) d->_paid = true;
        GameData::GainCoin(NumberOfCoins::score);
        EventDispatcherExtension::PostEvent(d, EventID::UpdateData);
    });
}

}  // namespace starlock
