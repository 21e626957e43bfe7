/*
 * Plays a DrawList back through an SDL renderer, scaled to fit the output with black bars where
 * the shapes differ. Draw sets the letterbox first, since the commands convert their reference
 * coordinates through it, then runs them in list order while a stack of clip areas narrows what
 * shows. Images, rendered text and opened fonts are cached between frames, and Forget drops stale
 * images and texts at intervals. The SDL renderer is borrowed and must outlive this object, whose
 * destructor still destroys textures made with it.
 */
#include "platform/render/SdlDrawer.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Asset.hpp"
#include "engine/FileReader.hpp"
#include "engine/Log.hpp"
#include "engine/RenderModule.hpp"

namespace engine::render {
namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Warns once per process about a font file SDL_ttf could not open.
void WarnFontOnce(const std::string& path, const std::string& why) {
    static std::set<std::string> warned;
    if (warned.insert(path).second) Log::Warning("font '" + path + "': " + why);
}

// Screen y points down, so a positive angle turns clockwise, as in SDL_RenderCopyExF: (1, 0)
// turned by 90 degrees about the origin becomes (0, 1), below it.
SDL_FPoint Rotate(SDL_FPoint p, SDL_FPoint centre, float cosA, float sinA) {
    float dx = p.x - centre.x, dy = p.y - centre.y;
    return {centre.x + dx * cosA - dy * sinA, centre.y + dx * sinA + dy * cosA};
}

bool Overlaps(const SDL_FRect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y;
}

}  // namespace

Letterbox Letterbox::Fit(int w, int h) {
    Letterbox b;
    w = std::max(1, w);
    h = std::max(1, h);
    // The tighter side sets the scale. An output as tall as the reference and twice as wide gets
    // scale 1, and x becomes half the reference width.
    b.scale = std::min(w / float(DrawList::kReferenceWidth), h / float(DrawList::kReferenceHeight));
    b.x = (w - DrawList::kReferenceWidth * b.scale) * 0.5f;
    b.y = (h - DrawList::kReferenceHeight * b.scale) * 0.5f;
    return b;
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, bool smooth) : _renderer(renderer), _smooth(smooth) {
    _ttf = TTF_Init() == 0;
    if (!_ttf)
        Log::Warning(std::string("text drawing is off: SDL_ttf did not start (") + TTF_GetError() + ")");
}

SdlDrawer::~SdlDrawer() {
    for (auto& [k, t] : _textures) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : _texts) SDL_DestroyTexture(t.texture);
    // Fonts must be closed before TTF_Quit, and while the bytes in _fontBytes that they read still
    // exist.
    for (auto& [k, f] : _fonts)
        if (f) TTF_CloseFont(f);
    if (_ttf) TTF_Quit();
}

SDL_FRect SdlDrawer::ToOutput(const Rect& r) const {
    return {_box.x + r.x * _box.scale, _box.y + r.y * _box.scale, r.w * _box.scale, r.h * _box.scale};
}

void SdlDrawer::Forget() {
    // Textures whose image is gone, and texts not drawn for a few seconds.
    for (auto it = _textures.begin(); it != _textures.end();) {
        // The cache holds weak references, so it does not keep an image's pixels alive.
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _texts.begin(); it != _texts.end();) {
        // Forget runs once in 60 frames, so an unused text goes after 181 to 240 frames.
        if (_frame - it->second.lastUsed > 180) {
            SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlDrawer::Draw(const DrawList& list, int outputWidth, int outputHeight) {
    ++_frame;
    if (_frame % 60 == 0) Forget();
    _box = Letterbox::Fit(outputWidth, outputHeight);
    _viewport = {static_cast<int>(std::lround(_box.x)), static_cast<int>(std::lround(_box.y)),
                 static_cast<int>(std::lround(DrawList::kReferenceWidth * _box.scale)),
                 static_cast<int>(std::lround(DrawList::kReferenceHeight * _box.scale))};
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    _clips.clear();
    ApplyClip();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
            case DrawCommand::Kind::Texture:
                DrawTexture(c);
                break;
            case DrawCommand::Kind::Rect:
                DrawRect(c);
                break;
            case DrawCommand::Kind::Line:
                DrawLine(c);
                break;
            case DrawCommand::Kind::Text:
                DrawText(c);
                break;
            case DrawCommand::Kind::ClipPush:
                PushClip(c.dst);
                break;
            case DrawCommand::Kind::ClipPop:
                PopClip();
                break;
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlDrawer::PushClip(const Rect& r) {
    SDL_FRect f = ToOutput(r);
    // Rounds outwards so that partly covered pixels stay inside: 10.4 to 20.2 becomes 10 to 21, a
    // width of 11.
    SDL_Rect want{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)), 0, 0};
    want.w = static_cast<int>(std::ceil(f.x + f.w)) - want.x;
    want.h = static_cast<int>(std::ceil(f.y + f.h)) - want.y;
    SDL_Rect top = _clips.empty() ? _viewport : _clips.back(), out{};
    // Intersecting with the top means a nested clip can only shrink. An empty area is pushed too,
    // so that the matching pop removes this entry and not its parent.
    if (!SDL_IntersectRect(&top, &want, &out)) out = {top.x, top.y, 0, 0};
    _clips.push_back(out);
    ApplyClip();
}

void SdlDrawer::PopClip() {
    // A pop without a push is ignored and leaves the viewport as the clip.
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void SdlDrawer::ApplyClip() {
    const SDL_Rect& r = _clips.empty() ? _viewport : _clips.back();
    // An empty clip rect means "no clipping" to SDL, so an empty area clips to one offscreen pixel.
    SDL_Rect use = r.w > 0 && r.h > 0 ? r : SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(_renderer, &use);
}

SDL_Texture* SdlDrawer::TextureFor(const std::shared_ptr<Texture>& t) {
    // EnsurePixels decodes on first use; the size test then makes sure that SDL_UpdateTexture can
    // read width * height * 4 bytes.
    if (!t || t->width <= 0 || t->height <= 0 || !t->EnsurePixels() ||
        t->rgba.size() < size_t(t->width) * t->height * 4)
        return nullptr;
    auto it = _textures.find(t.get());
    if (it != _textures.end()) {
        // Keys are raw addresses, so the weak reference confirms that the entry belongs to this
        // image.
        if (it->second.source.lock() == t) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);  // the address was reused by a new image
        _textures.erase(it);
    }
    SDL_Texture* tex =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width, t->height);
    if (!tex) return nullptr;
    // Pixels are uploaded once; later changes to rgba do not reach an entry already cached.
    SDL_UpdateTexture(tex, nullptr, t->rgba.data(), t->width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, _smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    _textures[t.get()] = {t, tex};
    return tex;
}

void SdlDrawer::DrawTexture(const DrawCommand& c) {
    SDL_Texture* tex = TextureFor(c.texture);
    if (!tex) {
        DrawRect(c);
        return;
    }
    if (c.color.a <= 0 || c.fill <= 0 || c.dst.w <= 0 || c.dst.h <= 0) return;
    Rect src = c.src;
    if (src.w <= 0 || src.h <= 0) src = {0, 0, float(c.texture->width), float(c.texture->height)};
    SDL_FRect dst = ToOutput(c.dst);
    // A rotated image can reach outside dst, so only unrotated ones are skipped by this test.
    if (c.rotation == 0 && !Overlaps(dst, _clips.empty() ? _viewport : _clips.back())) return;
    SDL_Color tint = ToSdl(c.color);
    // Modulation stays on the cached texture, which other commands share, so it is set on each
    // draw.
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    float fill = std::min(1.0f, c.fill);
    SDL_FPoint centre{dst.w * 0.5f, dst.h * 0.5f};  // rotation turns about the whole image's centre

    if (fill < 1 && c.fillMethod == 2) {
        // Radial fill: a fan from the centre, starting at the top and going clockwise.
        SDL_FPoint mid{dst.x + centre.x, dst.y + centre.y};
        float rad = c.rotation * Mathf::Deg2Rad, cosA = std::cos(rad), sinA = std::sin(rad);
        auto vertex = [&](float px, float py) {
            // Texture coordinates come from the unrotated point, and then only the position is
            // turned. Flipping mirrors the image but not the fan, which still sweeps clockwise.
            float u = (px - dst.x) / dst.w, v = (py - dst.y) / dst.h;
            if (c.flipX) u = 1 - u;
            if (c.flipY) v = 1 - v;
            SDL_Vertex out;
            out.position = Rotate({px, py}, mid, cosA, sinA);
            out.color = tint;
            out.tex_coord = {(src.x + u * src.w) / c.texture->width, (src.y + v * src.h) / c.texture->height};
            return out;
        };
        std::vector<SDL_Vertex> verts;
        verts.push_back(vertex(mid.x, mid.y));
        int steps = std::max(2, static_cast<int>(std::ceil(fill * 120)));
        float hw = dst.w * 0.5f, hh = dst.h * 0.5f;
        for (int i = 0; i <= steps; ++i) {
            float a = fill * 2 * Mathf::PI * i / steps;
            float dx = std::sin(a), dy = -std::cos(a);
            // Distance along the ray to the nearest side of the rectangle. At angle 0 the ray
            // points straight up, so t is hh and the vertex lands on the middle of the top edge.
            float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                               std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
            verts.push_back(vertex(mid.x + dx * t, mid.y + dy * t));
        }
        std::vector<int> idx;
        for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
        // The vertices already carry the tint here, so the texture's own modulation is put back to
        // neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_RenderGeometry(_renderer, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()));
        return;
    }
    if (fill < 1 && c.fillMethod == 0) {
        // Horizontal fill keeps the left part (the right part when the image is mirrored).
        float keep = src.w * fill;
        // Mirroring shows the source's right end on the left. With a width of 100 and a fill of
        // 0.25, 25 columns are kept, starting 75 further right.
        if (c.flipX) src.x += src.w - keep;
        src.w = keep;
        dst.w *= fill;
    } else if (fill < 1 && c.fillMethod == 1) {
        // Vertical fill keeps the bottom part.
        float keep = src.h * fill;
        if (!c.flipY) src.y += src.h - keep;
        src.h = keep;
        float cut = dst.h * (1 - fill);
        dst.y += cut;
        dst.h -= cut;
        // The centre is relative to dst, whose top has moved down. A height of 100 filled to 0.25
        // cuts 75, so the centre goes from 50 to -25 and still marks the whole image's middle.
        centre.y -= cut;
    }
    // SDL takes whole source pixels; at least one is kept so that a tiny fill has something to
    // copy.
    SDL_Rect s{static_cast<int>(std::floor(src.x)), static_cast<int>(std::floor(src.y)),
               std::max(1, static_cast<int>(std::lround(src.w))),
               std::max(1, static_cast<int>(std::lround(src.h)))};
    if (c.rotation == 0) {
        // Snap edges to whole pixels so tiles that touch leave no seam between them.
        float x0 = std::round(dst.x), y0 = std::round(dst.y);
        // Both edges are rounded, not the width: a tile from 10.4 to 20.8 covers 10 to 21, and its
        // neighbour starting at 20.8 begins at 21.
        dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        if (dst.w <= 0 || dst.h <= 0) return;
    }
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    if (c.rotation == 0 && flip == 0)
        SDL_RenderCopyF(_renderer, tex, &s, &dst);
    else
        SDL_RenderCopyExF(_renderer, tex, &s, &dst, c.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlDrawer::DrawRect(const DrawCommand& c) {
    if (c.color.a <= 0 || c.dst.w <= 0 || c.dst.h <= 0) return;
    SDL_FRect dst = ToOutput(c.dst);
    SDL_Color col = ToSdl(c.color);
    if (c.rotation == 0) {
        if (!Overlaps(dst, _clips.empty() ? _viewport : _clips.back())) return;
        SDL_SetRenderDrawColor(_renderer, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(_renderer, &dst);
        return;
    }
    // SDL's rectangle fill cannot be turned, so the four rotated corners are drawn as two
    // triangles.
    SDL_FPoint mid{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f};
    float rad = c.rotation * Mathf::Deg2Rad, cosA = std::cos(rad), sinA = std::sin(rad);
    SDL_Vertex v[4];
    const SDL_FPoint corners[4] = {
        {dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
    for (int i = 0; i < 4; ++i) v[i] = {Rotate(corners[i], mid, cosA, sinA), col, {0, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, idx, 6);
}

void SdlDrawer::DrawLine(const DrawCommand& c) {
    if (c.color.a <= 0) return;
    Vector2 a = _box.ToOutput(c.a), b = _box.ToOutput(c.b);
    Vector2 d = b - a;
    float len = d.magnitude();
    // Written as a negated test so that a NaN length is rejected too.
    if (!(len > 1e-4f) || !std::isfinite(len)) return;
    float half = std::max(0.5f, c.width * _box.scale * 0.5f);
    // The normal, scaled to half the width: for d = (10, 0) and half = 2 it is (0, 2), giving a
    // quad 4 high. As half is at least 0.5, thin lines remain one pixel wide.
    Vector2 n{-d.y / len * half, d.x / len * half};
    SDL_Color col = ToSdl(c.color);
    SDL_Vertex v[4] = {{{a.x + n.x, a.y + n.y}, col, {0, 0}},
                       {{b.x + n.x, b.y + n.y}, col, {0, 0}},
                       {{b.x - n.x, b.y - n.y}, col, {0, 0}},
                       {{a.x - n.x, a.y - n.y}, col, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, idx, 6);
}

TTF_Font* SdlDrawer::FontFor(const std::shared_ptr<Font>& font, int pixelSize) {
    if (!_ttf) return nullptr;
    std::string path =
        font && !font->placeholder && !font->path.empty() ? font->path : RenderModule::kDefaultFont;
    // Tries the wanted font, then the default one. Each pixel size opens its own TTF_Font, while
    // the file's bytes are shared.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto key = std::make_pair(path, pixelSize);
        auto it = _fonts.find(key);
        if (it == _fonts.end()) {
            // The font file is read once through the engine's reader and opened from memory, which
            // SDL_ttf keeps reading for as long as the font lives.
            auto bytes = _fontBytes.find(path);
            std::string why;
            if (bytes == _fontBytes.end()) {
                std::string data;
                if (ReadFile(Assets::Resolve(path), data, &why) != ReadStatus::Ok) data.clear();
                // A failed read is kept as an empty string so that the file is not read again.
                bytes = _fontBytes.emplace(path, std::move(data)).first;
            }
            TTF_Font* f = nullptr;
            if (!bytes->second.empty() && bytes->second.size() <= static_cast<std::size_t>(INT32_MAX))
                if (SDL_RWops* rw =
                        SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size())))
                    f = TTF_OpenFontRW(rw, 1, pixelSize);
            if (!f)
                WarnFontOnce(path, std::string("cannot open (") +
                                       (why.empty() ? TTF_GetError() : why.c_str()) + ")" +
                                       (path == RenderModule::kDefaultFont ? "; text is not drawn"
                                                                           : "; using the fallback font"));
            // Null is cached as well, so a font that failed is not reopened every frame.
            it = _fonts.emplace(key, f).first;
        }
        if (it->second || path == RenderModule::kDefaultFont) return it->second;
        path = RenderModule::kDefaultFont;
    }
    return nullptr;
}

const SdlDrawer::CachedText* SdlDrawer::TextFor(TTF_Font* font, const std::string& fontKey, int pixelSize,
                                                const std::string& text) {
    TextKey key{fontKey, pixelSize, text};
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        CachedText made;
        // Text is rendered white and tinted at draw time, so one cached texture serves every
        // colour. A failure is cached with a null texture until Forget drops it.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            made.texture = SDL_CreateTextureFromSurface(_renderer, s);
            made.w = s->w;
            made.h = s->h;
            SDL_FreeSurface(s);
            if (made.texture) {
                SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(made.texture, _smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            }
        }
        it = _texts.emplace(key, made).first;
    }
    it->second.lastUsed = _frame;
    return it->second.texture ? &it->second : nullptr;
}

void SdlDrawer::DrawText(const DrawCommand& c) {
    if (c.text.empty() || c.color.a <= 0) return;
    // Glyphs are rasterised at the output's size instead of being stretched from the reference
    // size.
    int px = std::clamp(static_cast<int>(std::lround(c.fontSize * _box.scale)), 1, 512);
    TTF_Font* font = FontFor(c.font, px);
    if (!font) return;
    std::string fontKey = c.font && !c.font->placeholder ? c.font->path : RenderModule::kDefaultFont;
    SDL_FRect box = ToOutput(c.dst);

    // Lines: the text's own breaks, then word wrap to the box width when it has one.
    std::vector<std::string> lines;
    size_t start = 0;
    // The test includes the end, so a text ending in a line break yields a last empty line.
    while (start <= c.text.size()) {
        size_t nl = c.text.find('\n', start);
        std::string para = c.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        int w = 0, h = 0;
        if (box.w > 0 && TTF_SizeUTF8(font, para.c_str(), &w, &h) == 0 && w > box.w &&
            para.find(' ') != std::string::npos) {
            std::string line;
            size_t p = 0;
            while (p <= para.size()) {
                size_t sp = para.find(' ', p);
                std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
                std::string candidate = line.empty() ? word : line + " " + word;
                // With room for two words, "aa bb cc" becomes "aa bb" and "cc". A single word
                // wider than the box stays whole on its own line.
                if (!line.empty() && TTF_SizeUTF8(font, candidate.c_str(), &w, &h) == 0 && w > box.w) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string::npos) break;
                p = sp + 1;
            }
            lines.push_back(line);
        } else {
            lines.push_back(para);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    int skip = TTF_FontLineSkip(font);
    float total = static_cast<float>(skip * static_cast<int>(lines.size()));
    int a = static_cast<int>(c.align);
    // Alignment values form a 3 by 3 grid read row by row: 4 gives column 1 and row 1, centred
    // both ways.
    int col = a % 3, row = a / 3;
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - total) * 0.5f : box.y + box.h - total;
    SDL_Color tint = ToSdl(c.color);
    SDL_FPoint mid{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
    for (const std::string& line : lines) {
        if (!line.empty()) {
            if (const CachedText* t = TextFor(font, fontKey, px, line)) {
                float x = col == 0 ? box.x : col == 1 ? box.x + (box.w - t->w) * 0.5f : box.x + box.w - t->w;
                SDL_FRect dst{x, y, float(t->w), float(t->h)};
                SDL_SetTextureColorMod(t->texture, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(t->texture, tint.a);
                if (c.rotation == 0) {
                    SDL_RenderCopyF(_renderer, t->texture, nullptr, &dst);
                } else {
                    // SDL wants the pivot relative to dst, so the box centre is converted for each
                    // line and the block turns as one.
                    SDL_FPoint centre{mid.x - dst.x, mid.y - dst.y};
                    SDL_RenderCopyExF(_renderer, t->texture, nullptr, &dst, c.rotation, &centre,
                                      SDL_FLIP_NONE);
                }
            }
        }
        // Empty lines advance too, which keeps blank lines in the layout.
        y += skip;
    }
}

}  // namespace engine::render
