#pragma once
/// The on-screen joystick for touch and mouse play.

#include <cstdint>
#include <string>

#include "engine/Asset.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Sprite.hpp"

namespace engine {

/// A base and a knob drawn over this object's RectTransform. A press inside the rectangle grabs
/// the knob, which follows the pointer up to `radius` from the centre; the offset, as -1..1 with
/// x right and y up (dead zone removed), is offered every frame as the "joystick" source of the
/// axes `horizontalAxis` and `verticalAxis`. Release (or disabling) sends the knob back to 0.
/// It stays hidden until the first touch input of the run, or the first mouse press after it was
/// made, unless `alwaysVisible`.
class VirtualJoystick final : public Behaviour {
public:
    static void Describe(Fields<VirtualJoystick>& f) {
        f("baseSprite", &VirtualJoystick::baseSprite).Doc("picture of the joystick's base");
        f("knobSprite", &VirtualJoystick::knobSprite).Doc("picture of the knob");
        f("radius", &VirtualJoystick::radius)
            .Unit("px")
            .Range(0, 10000)
            .Doc("knob travel, reference pixels; 0 = half the rectangle's smaller side");
        f("knobSize", &VirtualJoystick::knobSize)
            .Unit("px")
            .Range(0, 10000)
            .Doc("knob size, reference pixels; 0 = 40% of the rectangle's smaller side");
        f("deadZone", &VirtualJoystick::deadZone)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("offsets below this share of the radius read as 0");
        f("horizontalAxis", &VirtualJoystick::horizontalAxis)
            .Doc("axis the knob drives sideways (empty: none)");
        f("verticalAxis", &VirtualJoystick::verticalAxis)
            .Doc("axis the knob drives up and down (empty: none)");
        f("color", &VirtualJoystick::color).Doc("tint of the base and knob");
        f("alwaysVisible", &VirtualJoystick::alwaysVisible)
            .Doc("shown from the start (off: only while touched)");
    }

    VirtualJoystick();

    Asset<Sprite> baseSprite;
    Asset<Sprite> knobSprite;
    /// Knob travel in reference pixels; 0 = half the rectangle's smaller side.
    float radius = 0;
    /// Knob size in reference pixels; 0 = 40% of the rectangle's smaller side.
    float knobSize = 0;
    /// Offsets below this fraction of the radius read as 0.
    float deadZone = 0.1f;
    /// Axis names; an empty name offers nothing on that axis.
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    Color color = Color::white();
    /// Shown from the start. Otherwise the joystick stays hidden (not drawn, not pressed) until
    /// the first touch input of the run or the first mouse press in its scene, so that it never
    /// covers play for a keyboard or gamepad player. The press that reveals it also grabs it
    /// when it lands on it.
    bool alwaysVisible = false;

    /// Drawn and taking presses: always visible, touch input seen, or a press since Awake.
    bool IsShown() const;

    /// The current value, -1..1 per axis (x right, y up).
    Vector2 value() const { return _value; }
    bool isHeld() const { return _held; }
    /// Knob offset from the centre, screen pixels (y down).
    Vector2 knobOffset() const { return _knob; }

    // ---- Called by the event system ----
    void OnPointerDown(Vector2 screen);
    void OnDrag(Vector2 screen);
    void OnPointerUp();
    /// Offers the axis values (every frame).
    void Publish();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveKnob(Vector2 screen);
    bool _held = false;
    std::uint64_t _pressesAtAwake = 0;
    Vector2 _knob{0, 0};
    Vector2 _value{0, 0};
};

}  // namespace engine
