#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"
#include "engine/Text.hpp"

namespace starlock {

/// The double-coin button behind a rewarded video: a watched video adds the level's coin count
/// (NumberOfCoins::score) to the stored balance once more and hides the offer.
class AddCoin final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AddCoin>& f) {
        f("btn", &AddCoin::btn).Doc("the button object hidden once the offer has paid");
        f.Method("DoubleCoin", &AddCoin::DoubleCoin);
    }

    /// The button object hidden once the offer has paid.
    engine::Ref<engine::GameObject> btn;

    /// Asks for a rewarded video; pays only when it reports success.
    void DoubleCoin();

    /// Finds its label and shows the coin count on it.
    void Start() override;

    /// True once the offer has paid (later successes pay nothing).
    bool used() const { return _used; }

private:
    void OnReward(bool success);
    engine::Ref<engine::Text> _text;
    bool _used = false;
};

}  // namespace starlock
