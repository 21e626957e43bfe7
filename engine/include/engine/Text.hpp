#pragma once
/// A line or block of text in the user interface.

#include <string>

#include "engine/Asset.hpp"
#include "engine/DrawList.hpp"
#include "engine/Graphic.hpp"

namespace engine {

/// Text drawn with a TTF font inside its RectTransform, aligned by `alignment`.
class Text final : public Graphic {
public:
    static void Describe(Fields<Text>& f) {
        f("text", &Text::text).Doc("the string shown; \"\\n\" starts a new line");
        f("font", &Text::font).Doc("font file, relative to the asset folder");
        f("fontSize", &Text::fontSize)
            .Unit("px")
            .Range(1, 1000)
            .Doc("glyph height at the reference resolution");
        f("alignment", &Text::alignment)
            .Doc("where the text sits in its rectangle (UpperLeft .. LowerRight)");
    }

    Text();

    /// The string shown; '\n' starts a new line.
    std::string text;
    /// The font file, relative to the asset folder. Missing fonts fall back to the default.
    Asset<Font> font;
    /// Pixel height at the reference resolution.
    int fontSize = 32;
    /// Stored as the integer of TextAlign (0 UpperLeft .. 8 LowerRight).
    TextAlign alignment = TextAlign::UpperLeft;

    void SetText(std::string value) { text = std::move(value); }

    /// The font every Text uses unless it names another.
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";
};

}  // namespace engine
