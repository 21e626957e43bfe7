#pragma once
/// The shared message dialog: a title, a message and one or two buttons. Loaded from
/// templates/Dialog.json on first use and kept across scene loads. Pressing a button closes the
/// dialog, then runs that button's action, if any.

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Button.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Text.hpp"

namespace starlock {

struct DialogButton {
    std::string label;
    std::function<void()> action;  // may be empty: the button only closes
};

class Dialog final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Dialog>& f) {
        f("panel", &Dialog::panel).Doc("the part shown while open (shade and box)");
        f("title", &Dialog::title).Doc("the dialog's title line");
        f("message", &Dialog::message).Doc("the dialog's message");
        f("firstButton", &Dialog::firstButton).Doc("the right-hand (or only) button");
        f("firstLabel", &Dialog::firstLabel).Doc("label of the first button");
        f("secondButton", &Dialog::secondButton)
            .Doc("the left-hand button; hidden when the dialog has one button");
        f("secondLabel", &Dialog::secondLabel).Doc("label of the second button");
        f.Method("PressFirst", &Dialog::PressFirst);
        f.Method("PressSecond", &Dialog::PressSecond);
    }

    /// The part shown while open (shade and box).
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    /// The right-hand (or only) button.
    engine::Ref<engine::Button> firstButton;
    engine::Ref<engine::Text> firstLabel;
    /// The left-hand button; hidden when the dialog has one button.
    engine::Ref<engine::Button> secondButton;
    engine::Ref<engine::Text> secondLabel;

    /// The template the shared dialog is made from.
    static constexpr const char* kTemplate = "templates/Dialog.json";

    /// Opens the shared dialog with one or two buttons (the first is the main one: "YES",
    /// "DOWNLOAD"). Null when the template cannot be loaded (logged).
    static Dialog* Open(const std::string& title, const std::string& message,
                        std::vector<DialogButton> buttons);
    /// The shared dialog if it has been made.
    static Dialog* Shared();
    /// Whether it is open now.
    bool IsOpen() const;
    /// The open dialog's title, or empty (tests and the dump).
    std::string OpenTitle() const;

    void PressFirst();
    void PressSecond();

private:
    void Press(size_t index);
    std::vector<DialogButton> _buttons;
};

}  // namespace starlock
