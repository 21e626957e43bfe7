/*
 * Formats the coin balance in a short form and writes it to a label, once on enabling and again on
 * each UpdateData event until the component is disabled.
 */
#include "meta/TextData.hpp"

#include <cmath>
#include <cstdio>

#include "framework/EventDispatcherExtension.hpp"
#include "meta/GameData.hpp"

namespace starlock {

using namespace engine;

namespace {
// `value` with at most `decimals` decimals, trailing zeros (and a bare point) dropped.
std::string Trimmed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // Rounding a tiny negative leaves "-0" once the zeros are gone, as -0.0000001 does at 6
    // decimals.
    if (text == "-0") text = "0";
    return text;
}
}  // namespace

// The limits are strict: 1000000000 itself falls to the second line and gives "1000M", while
// 2345678 gives "2.35M".
std::string TextData::ToKMB(double num) {
    if (num > 1000000000.0 || num < -1000000000.0) return Trimmed(num / 1000000000.0, 3) + "B";
    if (num > 999999.0 || num < -999999.0) return Trimmed(num / 1000000.0, 2) + "M";
    return Trimmed(num, std::floor(num) == num ? 0 : 6);
}

void TextData::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateData, _onUpdate);
    UpdateData();
}

void TextData::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateData, _onUpdate);
}

void TextData::UpdateData() {
    if (dataType != DataType::Gold) return;
    if (Text* text = textData.Get()) text->text = ToKMB(GameData::Coin());
}

}  // namespace starlock
