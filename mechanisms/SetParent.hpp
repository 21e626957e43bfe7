#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// On a platform: carries the player by making it a child of the platform while they touch, so
/// every move of the platform moves the player too. A solid contact with an object tagged
/// "Player" that begins parents that object (keeping its world pose); one that ends puts it back
/// at the top of the scene. While carried, the player is set free (not taken along) if the
/// platform is destroyed or switched off.
class SetParent final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SetParent>&) {}

    /// Makes room for the rider among the platform's children (carrying it allocates nothing).
    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
