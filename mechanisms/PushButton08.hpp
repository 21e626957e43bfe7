#pragma once

#include "engine/Fields.hpp"
#include "mechanisms/PushButtonBase.hpp"

namespace starlock {

/// The one-way button: pressed like PushButton05, not counting. Every press tweens `platform`
/// to `EndPoint` over `duration` after `delayTime`; nothing ever sends it back.
class PushButton08 final : public PushButtonBase {
public:
    static void Describe(engine::Fields<PushButton08>& f) {
        DescribeFrames(f);
        f("platform", &PushButton08::platform);
        f("duration", &PushButton08::duration);
        f("delayTime", &PushButton08::delayTime);
        f("EndPoint", &PushButton08::EndPoint);
    }
    PushButton08() : PushButtonBase({"PushButton08", Pressers::Heavy, false}) {}

    /// Seconds of the platform's move.
    float duration = 1.0f;
    /// Seconds before the move begins.
    float delayTime = 0.0f;

protected:
    void Press() override;
};

}  // namespace starlock
