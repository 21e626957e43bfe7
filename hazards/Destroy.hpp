#pragma once
/// Clean-up after a fixed time: removes its object a set time after it appears.
///
/// Scenes name this type "Destroy". The class lives in its own namespace so that it never hides
/// the engine's Destroy function from code that sees both (a unity build puts many files in
/// one).

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock::cleanup {

/// `lifetime` seconds of game time after its object appears (or is shown again by the effect
/// pool), removes it: a pooled effect goes back to rest, anything else is destroyed. With a
/// lifetime of 0 the object goes at the end of its first frame.
class Destroy final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Destroy>& f) {
        f("lifetime", &Destroy::lifetime)
            .Unit("s")
            .Range(0, 3600)
            .Doc("game time until the object is removed");
    }

    /// Seconds of game time until the object is removed.
    float lifetime = 2;

    void OnEnable() override;

private:
    engine::Coroutine RemoveLater();
    void Remove();
};

}  // namespace starlock::cleanup
