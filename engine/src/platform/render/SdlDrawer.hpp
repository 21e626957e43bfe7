#pragma once
// Plays a sorted DrawList back on an SDL renderer (the window's or a software one), with the
// 1920x1080 reference screen scaled to fit the output and black bars around it.
// Keeps the renderer's textures for the decoded images and the rendered texts it has seen.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.hpp"

namespace engine::render {

/// Where the reference screen lands in an output of a given size.
struct Letterbox {
    float scale = 1, x = 0, y = 0;
    static Letterbox Fit(int outputWidth, int outputHeight);
    Vector2 ToOutput(Vector2 reference) const { return {x + reference.x * scale, y + reference.y * scale}; }
    Vector2 ToReference(Vector2 output) const { return {(output.x - x) / scale, (output.y - y) / scale}; }
};

class SdlDrawer final {
public:
    /// `smooth` scales textures linearly (the window); nearest otherwise.
    SdlDrawer(SDL_Renderer* renderer, bool smooth);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    /// Clears the output to black and draws `list` into the letterboxed reference area.
    void Draw(const DrawList& list, int outputWidth, int outputHeight);

private:
    struct CachedTexture {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, std::string>;

    SDL_Texture* TextureFor(const std::shared_ptr<Texture>& t);
    TTF_Font* FontFor(const std::shared_ptr<Font>& font, int pixelSize);
    const CachedText* TextFor(TTF_Font* font, const std::string& fontKey, int pixelSize,
                              const std::string& text);
    void DrawTexture(const DrawCommand& c);
    void DrawRect(const DrawCommand& c);
    void DrawLine(const DrawCommand& c);
    void DrawText(const DrawCommand& c);
    void PushClip(const Rect& r);
    void PopClip();
    void ApplyClip();
    SDL_FRect ToOutput(const Rect& r) const;
    void Forget();

    SDL_Renderer* _renderer;
    bool _smooth;
    bool _ttf = false;
    Letterbox _box;
    SDL_Rect _viewport{};
    std::vector<SDL_Rect> _clips;
    std::unordered_map<const Texture*, CachedTexture> _textures;
    std::map<std::string, std::string> _fontBytes;  // file contents the open fonts read from
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::map<TextKey, CachedText> _texts;
    std::uint64_t _frame = 0;
};

}  // namespace engine::render
