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
        f("platform", &PushButton08::platform).Doc("the platform moved");
        f("duration", &PushButton08::duration).Unit("s").Range(0, 600).Doc("time of the platform's move");
        f("delayTime", &PushButton08::delayTime).Unit("s").Range(0, 600).Doc("wait before the move begins");
        f("EndPoint", &PushButton08::EndPoint).Doc("where the platform goes");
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
