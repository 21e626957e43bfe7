#pragma once
/// A label beside a lives count that says when the next life comes back: "next life in mm:ss"
/// while lives recover, "full" at the maximum. Kept current every frame.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/LivesStore.hpp"
#include "engine/Text.hpp"

namespace starlock {

class LivesTimerText final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LivesTimerText>& f) {
        f("text", &LivesTimerText::text).Doc("its label (found on the object when not set)");
        f("livesManager", &LivesTimerText::livesManager)
            .Doc("the lives store (found in the scene when not set)");
        f("format", &LivesTimerText::format)
            .Doc("shown while lives recover; \"{0}\" becomes the wall-clock time left as mm:ss");
        f("fullText", &LivesTimerText::fullText).Doc("shown at the maximum");
    }

    /// Its label (found on the object when not set).
    engine::Ref<engine::Text> text;
    /// The lives store (found in the scene when not set).
    engine::Ref<engine::LivesStore> livesManager;
    /// Shown while lives recover; "{0}" becomes the wall-clock time left as mm:ss.
    std::string format = "next life in {0}";
    /// Shown at the maximum.
    std::string fullText = "full";

    /// "mm:ss" for a number of seconds, rounded up so that 00:00 shows only as the life arrives
    /// (minutes go past 59 rather than wrap).
    static std::string Clock(double seconds);

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    // The text put together each frame; its room is made with the scene and kept.
    std::string _shown = [] {
        std::string room;
        room.reserve(64);
        return room;
    }();
};

}  // namespace starlock
