#pragma once
/// Pointer and keyboard input for the user interface.

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"

namespace engine {

class GameObject;
class Selectable;

/// The UI module always routes pointer actions (mouse, touch, script clicks and drags) to the
/// topmost graphic under the pointer. Keyboard and gamepad navigation needs an EventSystem in
/// the scene: arrows move the selection between interactable controls, Return submits.
/// A pointer click does not select, so gameplay keys never reach a button the player tapped.
class EventSystem final : public Behaviour {
public:
    static void Describe(Fields<EventSystem>& f) {
        f("firstSelected", &EventSystem::firstSelected).Doc("selected when the EventSystem starts");
        f("autoSelect", &EventSystem::autoSelect)
            .Doc("with nothing selected, an arrow key selects the first interactable control");
        f("gamepadSubmit", &EventSystem::gamepadSubmit)
            .Doc("the gamepad's south button submits as Return does");
        f("focusColor", &EventSystem::focusColor)
            .Doc("frame drawn around the focused control; alpha 0 draws none");
    }

    /// Selected when the EventSystem starts.
    Ref<GameObject> firstSelected;
    /// With nothing selected, an arrow key selects the first interactable control.
    bool autoSelect = false;
    /// The gamepad's south button submits as Return does.
    bool gamepadSubmit = false;
    /// The frame drawn around the selected control (keyboard and gamepad focus); alpha 0 draws
    /// none.
    Color focusColor{1, 0.84f, 0.25f, 0.95f};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    ~EventSystem() override;

    /// The enabled EventSystem of the running scene (the first in hierarchy order when there are
    /// several), or null. Enabled ones enlist, so the usual single one costs no search.
    static EventSystem* current();
    /// The selected control's object, or null (cleared when it goes inactive).
    static GameObject* selectedGameObject();
    static void SetSelectedGameObject(GameObject* go);

    /// The topmost raycast-target graphic's object at a screen point (reference pixels, y down),
    /// through every canvas and canvas group; null when the point hits no UI.
    static GameObject* Raycast(Vector2 screen);
    /// Every raycast-target object at the point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vector2 screen);
    /// True when the last pointer position is over a UI graphic that blocks raycasts.
    static bool IsPointerOverGameObject();
    /// Finds a live object by its path from the root ("Canvas/GamePage/PauseButton").
    static GameObject* FindByPath(const std::string& path);
};

}  // namespace engine
