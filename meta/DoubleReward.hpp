#pragma once
/// Pays the level's coin score again for a rewarded video.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class DoubleReward final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DoubleReward>& f) { f.Method("DoubleAds", &DoubleReward::DoubleAds); }
    /// Requests a rewarded video; on success adds NumberOfCoins::score to the balance, once.
    void DoubleAds();

private:
    bool _paid = false;
};

}  // namespace starlock
