#pragma once
/// What is drawn in one frame, as a list of commands in screen space (reference resolution,
/// 1920x1080, origin at the top-left, y down). Sprites and lines in the world, the user
/// interface and the debug view all add commands; the renderer (window or headless surface)
/// plays them back in order after sorting by layer and order.

#include <memory>
#include <string>
#include <vector>

#include "engine/EnumNames.hpp"
#include "engine/Math.hpp"

namespace engine {

/// A decoded image, kept by the renderer in whatever form it draws fastest.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // width * height * 4, straight alpha (see EnsurePixels)
    std::string path;
    bool placeholder = false;  // the file was missing or corrupt
    /// Renderer-owned cache (a hardware texture or surface); opaque here.
    std::shared_ptr<void> backend;
    /// An image file is read when it loads, but its pixels are decoded only when it is first
    /// drawn: until then `encoded` holds the file and `decode` the function that turns it into
    /// `rgba` (a run that never draws, headless without a screenshot, never decodes). A headless
    /// run without a screenshot reads only the file's ends at load: `encoded` is then empty and
    /// `source` names the file that `decode` reads.
    std::string encoded;
    std::string source;
    void (*decode)(Texture&) = nullptr;
    /// Decodes the pixels now if they still wait; false when there are none to draw.
    bool EnsurePixels() {
        if (auto d = decode) {
            decode = nullptr;
            d(*this);
        }
        return !rgba.empty();
    }
};

/// A font file at one size is made by the renderer on demand.
struct Font {
    std::string path;
    bool placeholder = false;
    std::shared_ptr<void> backend;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
template <>
inline const EnumNameList enumNames<TextAlign> = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                                  {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                                  {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};

struct DrawCommand {
    enum class Kind { Texture, Rect, Line, Text, ClipPush, ClipPop };
    Kind kind = Kind::Rect;
    int layer = 0;  // 0 = world, 100 = user interface, 200 = debug view
    int order = 0;  // within a layer, lower first; equal orders keep insertion order
    std::shared_ptr<Texture> texture;
    Rect src;            // texture pixels; w = 0 means the whole texture
    Rect dst;            // screen pixels
    float rotation = 0;  // degrees, clockwise on screen, about the dst centre
    bool flipX = false, flipY = false;
    Color color;
    Vector2 a, b;     // line ends
    float width = 1;  // line width
    std::shared_ptr<Font> font;
    int fontSize = 32;
    std::string text;
    TextAlign align = TextAlign::UpperLeft;
    /// Radial or horizontal fill of an image, 0..1 (1 = whole).
    float fill = 1;
    int fillMethod = 0;  // 0 horizontal, 1 vertical, 2 radial 360
};

class DrawList final {
public:
    static constexpr int kReferenceWidth = 1920;
    static constexpr int kReferenceHeight = 1080;

    void Add(DrawCommand c) { _commands.push_back(std::move(c)); }
    const std::vector<DrawCommand>& commands() const { return _commands; }
    void Clear() { _commands.clear(); }
    /// Stable sort by layer, then order.
    void Sort();

private:
    std::vector<DrawCommand> _commands;
};

}  // namespace engine
