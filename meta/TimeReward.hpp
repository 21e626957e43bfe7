#pragma once
/// The timed gift's clock: every 15 minutes a rewarded video can be watched for coins. Not
/// stored: the wait starts anew whenever the object is enabled.

#include "engine/Fields.hpp"
#include "framework/SingletonBehaviour.hpp"

namespace starlock {

class TimeReward final : public SingletonBehaviour<TimeReward> {
public:
    static void Describe(engine::Fields<TimeReward>& f) { f.Method("ResetTime", &TimeReward::ResetTime); }

    /// Minutes between gifts.
    static constexpr int kTimeReward = 15;
    /// Wall-clock seconds (UTC) at which the next gift becomes available.
    double startTime = 0;
    /// Seconds left until then (negative once due), refreshed every frame.
    double timeCountDown = 0;

    /// Starts the next 15-minute wait.
    void ResetTime();

    void OnEnable() override;
    void Update() override;
};

}  // namespace starlock
