#include "meta/AddCoin.hpp"

#include <string>

#include "framework/EventDispatcherExtension.hpp"
#include "meta/GameData.hpp"
#include "meta/NumberOfCoins.hpp"
#include "services/API.hpp"

namespace starlock {

void AddCoin::Start() {
    _text = GetComponent<engine::Text>();
    if (_text) _text->SetText(std::to_string(NumberOfCoins::score));
}

void AddCoin::DoubleCoin() {
    engine::Ref<AddCoin> self = this;
    API::Instance()->ShowReward([self](bool success) {
        if (self) self->OnReward(success);
    });
}

void AddCoin::OnReward(bool success) {
    // A video that was skipped or failed pays nothing and leaves the offer up. The offer pays
    // once: a second success (two taps answered late by the ad network) must not pay again.
    if (!success || _used) return;
    _used = true;
    GameData::GainCoin(NumberOfCoins::score);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateData);
    if (_text) _text->SetText(std::to_string(NumberOfCoins::score * 2));
    if (btn) btn->SetActive(false);
}

}  // namespace starlock
