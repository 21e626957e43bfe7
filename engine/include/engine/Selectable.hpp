#pragma once
/// Base of the UI controls the player presses, drags and selects (Button, Toggle, Slider).

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Graphic.hpp"
#include "engine/Math.hpp"
#include "engine/RectTransform.hpp"

namespace engine {

/// Colour-tint looks for the normal, highlighted (selected by keyboard), pressed and disabled
/// states on `targetGraphic` (default: the Graphic on the same object), and the pointer and
/// keyboard entry points the event system calls.
class Selectable : public Behaviour {
public:
    static void Describe(Fields<Selectable>& f) {
        f("interactable", &Selectable::interactable)
            .Doc("off: no clicks, drags or selection, and the disabled look");
        f("navigable", &Selectable::navigable)
            .Doc("off: arrows, the d-pad and autoSelect never give this control the focus");
        f("targetGraphic", &Selectable::targetGraphic).Doc("the graphic that shows the state tint");
        f("normalColor", &Selectable::normalColor).Doc("tint when idle");
        f("highlightedColor", &Selectable::highlightedColor).Doc("tint under the pointer or with the focus");
        f("pressedColor", &Selectable::pressedColor).Doc("tint while pressed");
        f("disabledColor", &Selectable::disabledColor).Doc("tint while not interactable");
    }

    /// False: no clicks, drags or selection, and the disabled look.
    bool interactable = true;
    /// False: arrows, the d-pad and autoSelect never give this control the keyboard focus (pointer
    /// clicks still work). For in-play controls such as the pause and jump buttons, which have keys
    /// of their own: focus on them would turn the gamepad's jump into a click.
    bool navigable = true;
    /// The graphic that shows the state tint.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// interactable, and every CanvasGroup above allows interaction.
    bool IsInteractable() const;
    /// Pressed by a pointer that has not been released or cancelled.
    bool isPressed() const { return _pressed; }
    /// The tint for the current state.
    Color CurrentTint() const;
    RectTransform* rectTransform() const;

    // ---- Called by the event system ----
    virtual void OnPointerDown(Vector2 screen) { _pressed = true; }
    virtual void OnPointerUp(Vector2 screen) { _pressed = false; }
    /// A press released over the same control.
    virtual void OnPointerClick() {}
    /// The press was taken over by a drag (of a scroll view) or the control went away.
    virtual void OnPointerCancel() { _pressed = false; }
    /// True when this control wants pointer moves while pressed (sliders).
    virtual bool WantsDrag() const { return false; }
    virtual void OnDrag(Vector2 screen) {}
    /// Return (or the gamepad's south button) while selected.
    virtual void OnSubmit() {}
    /// Arrow keys while selected; return true when the control used the move itself.
    virtual bool OnMove(Vector2 direction) { return false; }

protected:
    void OnDisable() override { _pressed = false; }
    bool _pressed = false;
};

}  // namespace engine
