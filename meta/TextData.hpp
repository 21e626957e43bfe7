#pragma once
/// A label that shows a stored value (the coin balance) and refreshes itself when stored data
/// change.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Text.hpp"
#include "framework/EventCallback.hpp"

namespace starlock {

enum class DataType { Gold = 0, PetI = 1, PetF = 2, Stamina = 3 };

class TextData final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TextData>& f) {
        f("textData", &TextData::textData).Doc("the label");
        f("dataType", &TextData::dataType).Doc("which stored value to show; only Gold shows anything");
    }

    /// The label.
    engine::Ref<engine::Text> textData;
    /// Which stored value to show; only Gold shows anything.
    DataType dataType = DataType::Gold;

    /// Refreshes the label.
    void UpdateData();
    /// The short form of a number: "1.5B" above a billion, "2.35M" above 999999, else plain.
    static std::string ToKMB(double num);

    void OnEnable() override;
    void OnDisable() override;

private:
    EventCallback _onUpdate{this, &TextData::UpdateData};
};

}  // namespace starlock
