#pragma once

#include "engine/Asset.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// A light receiver (tagged "pos") that winds a rope: while the light ray ends on it (`move`)
/// it shows `lightActive` and pulls `Rope` in a straight line towards `pos2`; otherwise it shows
/// `lighDeactive` and lets the rope back towards `pos1`, at `time` units per second both ways.
class RopeMove final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RopeMove>& f) {
        f("Rope", &RopeMove::Rope).Doc("the object that moves (a rope end, a gate on a rope)");
        f("pos1", &RopeMove::pos1)
            .Doc("where the rope rests when the receiver is dark (freed from its parent at start)");
        f("pos2", &RopeMove::pos2).Doc("where the lit receiver pulls it (freed from its parent at start)");
        f("move", &RopeMove::move).State().Doc("the light ray ends on this receiver");
        f("lightActive", &RopeMove::lightActive).Doc("the receiver's picture while lit");
        f("lighDeactive", &RopeMove::lighDeactive).Doc("the receiver's picture while dark");
        f("time", &RopeMove::time).Unit("units/s").Range(0, 100).Doc("rope speed");
        f("spriteRenderer", &RopeMove::spriteRenderer)
            .State()
            .Doc("the receiver's own sprite renderer, taken before the first frame");
    }

    /// The object that moves (a rope end, a gate on a rope).
    engine::Ref<engine::Transform> Rope;
    /// Where the rope rests when the receiver is dark (freed from its parent at start).
    engine::Ref<engine::Transform> pos1;
    /// Where the lit receiver pulls it (freed from its parent at start).
    engine::Ref<engine::Transform> pos2;
    /// The light ray ends on this receiver (written by the ray every frame it ends on a collider).
    bool move = false;
    /// The receiver's picture while lit.
    engine::Asset<engine::Sprite> lightActive;
    /// The receiver's picture while dark.
    engine::Asset<engine::Sprite> lighDeactive;
    /// Rope speed, world units per second.
    float time = 1;
    /// The receiver's own sprite renderer, taken before the first frame.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Start() override;
    void Update() override;

private:
    bool _lit = false;  // lit in the last frame (the chime plays as it lights)
};

}  // namespace starlock
