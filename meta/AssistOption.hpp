#pragma once
/// One button of the settings page's assist column: shows one option and steps it on a click.

#include "engine/Behaviour.hpp"
#include "engine/EnumNames.hpp"
#include "engine/Fields.hpp"
#include "engine/Text.hpp"

namespace starlock {

/// The options an AssistOption button steps.
enum class AssistSetting { Speed = 0, ExtraHearts = 1, NoTimeLimit = 2, Ghost = 3 };

}  // namespace starlock

namespace engine {
template <>
inline const EnumNameList enumNames<starlock::AssistSetting> = {
    {"Speed", 0}, {"ExtraHearts", 1}, {"NoTimeLimit", 2}, {"Ghost", 3}};
}  // namespace engine

namespace starlock {

/// Speed steps 100 -> 90 -> 80 -> 70 -> 100 %; the others turn on and off. The label shows the
/// stored value each time the page opens ("Speed 100%", "+2 hearts: off", "No time limit: off",
/// "Ghost: on").
class AssistOption final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AssistOption>& f) {
        f("setting", &AssistOption::setting);
        f("label", &AssistOption::label);
        f.Method("Next", &AssistOption::Next);
    }

    /// The option this button shows and steps.
    AssistSetting setting = AssistSetting::Speed;
    /// Its label (may be null).
    engine::Ref<engine::Text> label;

    /// The label's text for the stored value.
    std::string LabelText() const;
    /// Steps the option to its next value and shows it.
    void Next();
    /// Shows the stored value.
    void Refresh();

    void OnEnable() override;
};

}  // namespace starlock
