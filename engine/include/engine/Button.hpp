#pragma once
/// A pressable UI control.

#include <functional>

#include "engine/Selectable.hpp"
#include "engine/UIEvent.hpp"

namespace engine {

/// Runs onClick when pressed and released over it (or by path from the input script, or by
/// Return while selected). In scene data:
///     {"type": "Button", "fields": {"onClick": [{"target": "#ui", "component": "UIController",
///                                                "method": "OnPressRefill", "arg": 1}]}}
class Button final : public Selectable {
public:
    static void Describe(Fields<Button>& f) {
        f("onClick", &Button::onClick).Doc("stored calls and code listeners run on every click");
    }

    /// Stored calls and code listeners run on every click.
    UIEvent<> onClick;

    /// Adds a code listener to onClick.
    void AddListener(std::function<void()> fn) { onClick.AddListener(std::move(fn)); }
    /// Clicks as the player would: nothing happens unless IsInteractable().
    void Click();

    void OnPointerClick() override { Click(); }
    void OnSubmit() override { Click(); }
};

}  // namespace engine
