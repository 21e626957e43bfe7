#pragma once
/// An on/off UI control.

#include "engine/Selectable.hpp"
#include "engine/UIEvent.hpp"

namespace engine {

/// Flips isOn on each click; `graphic` (a check mark) is shown only while on. onValueChanged gets
/// the new value (stored calls without a fixed argument receive it too).
class Toggle final : public Selectable {
public:
    static void Describe(Fields<Toggle>& f) {
        f("isOn", &Toggle::isOn).Doc("the toggle is on");
        f("graphic", &Toggle::graphic).Doc("drawn only while isOn");
        f("onValueChanged", &Toggle::onValueChanged).Doc("runs with the new value whenever isOn changes");
    }

    bool isOn = true;
    /// Drawn only while isOn.
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    /// Sets isOn and runs onValueChanged when it changed.
    void SetIsOn(bool value);
    /// Sets isOn without running onValueChanged (for refreshing from stored settings).
    void SetIsOnWithoutNotify(bool value) { isOn = value; }
    /// Flips as the player would: nothing happens unless IsInteractable().
    void Click();

    void OnPointerClick() override { Click(); }
    void OnSubmit() override { Click(); }
};

}  // namespace engine
