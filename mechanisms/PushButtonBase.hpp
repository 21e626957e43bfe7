#pragma once

#include <array>
#include <vector>

#include "engine/Asset.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteLaser.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Transform.hpp"
#include "mechanisms/Slide.hpp"

namespace engine {
class Collider2D;
}

namespace starlock {

/// What the push-button family has in common: a trigger zone with a filter on who may press,
/// the pressed flag `ressortdown`, optional counting of the colliders on the button, the
/// five-picture animation of the button going down and up, and the two things a button may
/// drive every frame (a platform slid between two points, a laser switched off while pressed).
/// Each member only chooses its filter, whether it counts, what it drives, and lists its own
/// settings in its own order.
///
/// A button whose object has no trigger collider can never be pressed; that is logged once as
/// a warning when it starts.
class PushButtonBase : public engine::Behaviour {
public:
    /// Who may press a button, by the object that carries the entering collider.
    enum class Pressers {
        Anything,       ///< any collider at all, triggers and enemies included
        PlayerOrRocks,  ///< named "Player", or tagged "Rocks"
        PlayerOrLoads,  ///< named "Player", or tagged "Box" or "Rocks"
        Heavy,          ///< named "Boulder_Scifi" or "Player", or tagged "Box" or "Rocks"
    };

    /// The pictures from fully up (Frame00) to fully down (Frame04), shown on the sprite
    /// renderer of the button's own object. An unset picture leaves the one shown.
    engine::Asset<engine::Sprite> Frame00, Frame01, Frame02, Frame03, Frame04;
    /// Pressed; read every frame by what the button drives, and by other behaviours.
    bool ressortdown = false;
    /// Counting members: the colliders in the zone now that count as pressing.
    std::vector<engine::Ref<engine::Collider2D>> colliders;

    // Sliding members: `platform` goes to `EndPoint` while pressed and back to `StartPoint`
    // while released, at `moveSpeed` world units per second; skipped while one is unset.
    engine::Ref<engine::Transform> platform;
    float moveSpeed = 3.0f;
    engine::Ref<engine::Transform> StartPoint;
    engine::Ref<engine::Transform> EndPoint;
    // Laser members: the first laser on this object or its children is off while pressed.
    engine::Ref<engine::GameObject> Laser;

    /// Does the object carrying `other` pass this filter? Names and tags compare exactly.
    static bool Passes(Pressers who, const engine::Collider2D* other);

    /// Shows Frame01..Frame04, 0.07 s of game time apart.
    engine::Coroutine PushedButton();
    /// Shows Frame03..Frame00, 0.07 s of game time apart.
    engine::Coroutine NotPushedButton();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

protected:
    struct Kind {
        const char* type;  // for log lines
        Pressers who;
        bool counting;        // keeps `colliders`; otherwise every entry and exit counts
        bool slides = false;  // drives `platform` between StartPoint and EndPoint
        bool switchesLaser = false;
        bool animates = true;
        bool exitClearsFlag = true;  // non-counting members: an exit clears `ressortdown`
    };
    explicit PushButtonBase(Kind kind) : _kind(kind) {}

    /// Called after `ressortdown` was set by a press (for counting members: the first presser).
    virtual void Press() {}
    /// Called after a release (for counting members: the last presser left).
    virtual void Release() {}

    template <class C>
    static void DescribeFrames(engine::Fields<C>& f) {
        f("Frame00", &PushButtonBase::Frame00).Doc("picture fully up");
        f("Frame01", &PushButtonBase::Frame01).Doc("picture a quarter down");
        f("Frame02", &PushButtonBase::Frame02).Doc("picture half down");
        f("Frame03", &PushButtonBase::Frame03).Doc("picture three quarters down");
        f("Frame04", &PushButtonBase::Frame04).Doc("picture fully down");
    }
    template <class C>
    static void DescribeSlide(engine::Fields<C>& f) {
        f("platform", &PushButtonBase::platform).Doc("the platform the button moves");
        f("moveSpeed", &PushButtonBase::moveSpeed)
            .Unit("units/s")
            .Range(0, 1000)
            .Doc("speed of the platform");
        f("StartPoint", &PushButtonBase::StartPoint).Doc("place of the platform while released");
        f("EndPoint", &PushButtonBase::EndPoint).Doc("place of the platform while pressed");
    }

private:
    void Show(const engine::Asset<engine::Sprite>& frame);
    engine::Coroutine ShowFrames(std::array<const engine::Asset<engine::Sprite>*, 4> frames);
    void ApplyLaser();
    Kind _kind;
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::SpriteLaser> _laser;
};

}  // namespace starlock
