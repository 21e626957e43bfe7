#pragma once
/// An updraft zone that lifts whatever enters it.

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// A trigger zone: anything with a body that enters it, and every physics step it stays, moves
/// straight up at `kLiftSpeed` units per second: its sideways motion is cancelled. Objects
/// without a body are left alone.
class phanLuc final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<phanLuc>&) {}

    /// The speed the updraft gives, units per second upward.
    static constexpr float kLiftSpeed = 3;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

private:
    static void Lift(engine::Collider2D* other);
};

}  // namespace starlock
