#pragma once
/// The back key (Escape, the phone's back key, the gamepad's east button) clicks this object's
/// button, exactly as a tap would, sound included. Only a button on the page shown acts, since
/// hidden pages are inactive.

#include "engine/Behaviour.hpp"
#include "engine/Button.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class AndroidBackButton final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AndroidBackButton>&) {}
    engine::Ref<engine::Button> button;
    /// Marks this frame's back press as used, so no back button acts on it; also true while a
    /// key-binding button waits for a key.
    static void ConsumeBack();
    static bool BackConsumed();
    void Awake() override;
    void Update() override;
};

}  // namespace starlock
