#pragma once
/// A label that counts the game time spent in the level, "HH:MM:SS".

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Text.hpp"

namespace starlock {

class TimeLevel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TimeLevel>& f) {
        f("myText", &TimeLevel::myText).Doc("its own label (found on the object when not set)");
        f("timer", &TimeLevel::timer).Unit("s").Range(0, 3600).Doc("game time counted");
    }

    /// Its own label (found on the object when not set).
    engine::Ref<engine::Text> myText;
    /// Seconds of game time counted.
    float timer = 0;

    /// "HH:MM:SS" of a duration, hours wrapping at 24.
    static std::string Format(float seconds);

    void Start() override;
    void Update() override;
};

}  // namespace starlock
