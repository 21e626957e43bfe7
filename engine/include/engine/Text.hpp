#pragma once
/// A line or block of text in the user interface.

#include <string>
#include <string_view>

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

    /// Sets the string shown, into the room the text has (a label made with room for its usual
    /// texts allocates nothing when they change).
    void SetText(std::string_view value) { text.assign(value); }
    void SetText(const char* value) { text.assign(value); }
    /// A text made for this label is taken over as it is.
    void SetText(std::string&& value) { text = std::move(value); }

    /// The font every Text uses unless it names another.
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";
};

}  // namespace engine
