#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody2D.hpp"

namespace starlock {

/// A loose block: its fixed body turns dynamic the first time the player touches it, so it
/// falls and reacts to forces from then on.
class Tess final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Tess>& f) {
        f("body", &Tess::body).State().Doc("its own rigid body, found before the first frame");
    }

    /// Its own rigid body, found before the first frame.
    engine::Ref<engine::Rigidbody2D> body;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
