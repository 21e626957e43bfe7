#include "engine/SpriteRenderer.hpp"

#include <cmath>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Transform.hpp"

namespace engine {
namespace {

// One stretch of a repeated texture along one axis: where it lies in the drawn area and which
// part of the texture (0..1, from the texture's left or bottom) it shows.
struct Span {
    float from, to;  // world units from the area's start
    float u0, u1;
};

// Cuts `length` into pieces of a texture `tile` long, starting at texture phase `phase`.
void Spans(float length, float tile, float phase, std::vector<Span>& out) {
    out.clear();
    if (length <= 0) return;
    phase -= std::floor(phase);
    if (tile <= 0 || (phase == 0 && tile >= length * 0.9999f && tile <= length * 1.0001f)) {
        out.push_back({0, length, 0, 1});
        return;
    }
    constexpr int kMaxPieces = 512;  // a pathological tile size must not flood the frame
    float pos = 0, u = phase;
    while (pos < length - 1e-5f && static_cast<int>(out.size()) < kMaxPieces) {
        float seg = std::min((1 - u) * tile, length - pos);
        float uEnd = u + seg / tile;
        out.push_back({pos, pos + seg, u, std::min(uEnd, 1.0f)});
        pos += seg;
        u = uEnd >= 1 - 1e-5f ? 0 : uEnd;
    }
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

struct Placement {
    const Sprite* sprite = nullptr;
    Vector2 position;
    float angle = 0;  // degrees counter-clockwise
    Vector2 area;     // world size of the drawn area, scale included
    Vector2 areaMin;  // bottom-left of the area relative to the position (before rotation)
    bool flipX = false, flipY = false;
};

}  // namespace

static bool Place(const SpriteRenderer& r, Placement& p) {
    const Material* mat = r.materialOrNull();
    p.sprite = r.sprite.get();
    if (!p.sprite && mat) p.sprite = mat->mainTexture.get();
    if (!p.sprite || !p.sprite->texture) return false;
    Transform* t = r.transform();
    p.position = t->position();
    p.angle = t->rotation().EulerZDegrees();
    Vector3 scale = t->lossyScale();
    p.flipX = r.flipX != (scale.x < 0);
    p.flipY = r.flipY != (scale.y < 0);
    Vector2 natural = r.tiled ? r.size : p.sprite->worldSize();
    p.area = {std::fabs(natural.x * scale.x), std::fabs(natural.y * scale.y)};
    Vector2 pivot = p.sprite->pivot;
    p.areaMin = {-pivot.x * p.area.x, -pivot.y * p.area.y};
    // Flipping mirrors the picture about the pivot.
    if (p.flipX) p.areaMin.x = -(p.area.x + p.areaMin.x);
    if (p.flipY) p.areaMin.y = -(p.area.y + p.areaMin.y);
    return true;
}

Bounds2D SpriteRenderer::bounds() const {
    Placement p;
    Vector2 at = transform()->position();
    if (!Place(*this, p)) return {at, at};
    float rad = p.angle * Mathf::Deg2Rad, c = std::cos(rad), s = std::sin(rad);
    Bounds2D b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (int i = 0; i < 4; ++i) {
        Vector2 l{p.areaMin.x + ((i & 1) ? p.area.x : 0), p.areaMin.y + ((i & 2) ? p.area.y : 0)};
        Vector2 w{p.position.x + l.x * c - l.y * s, p.position.y + l.x * s + l.y * c};
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
    }
    return b;
}

void SpriteRenderer::Draw(DrawList& out, const CameraView& view, int order) const {
    Placement p;
    if (!Place(*this, p)) return;
    const Material* mat = materialOrNull();
    Color tint = mat ? Multiply(color, mat->color) : color;
    if (tint.a <= 0 || p.area.x <= 0 || p.area.y <= 0) return;

    // Texture repeats: a tiled sprite repeats at its natural size; the material's scale and
    // offset repeat and shift it further. Offsets are in texture sizes, like a texture transform.
    Vector2 tile = p.sprite->worldSize();
    Vector3 scale = transform()->lossyScale();
    tile = {std::fabs(tile.x * scale.x), std::fabs(tile.y * scale.y)};
    if (!tiled) tile = p.area;
    Vector2 offset, repeat{1, 1};
    if (mat) {
        offset = mat->mainTextureOffset;
        repeat = mat->mainTextureScale;
    }
    if (repeat.x > 1e-4f) tile.x /= repeat.x;
    if (repeat.y > 1e-4f) tile.y /= repeat.y;
    if (!std::isfinite(offset.x)) offset.x = 0;
    if (!std::isfinite(offset.y)) offset.y = 0;

    static thread_local std::vector<Span> xs, ys;
    Spans(p.area.x, tile.x, offset.x, xs);
    Spans(p.area.y, tile.y, offset.y, ys);

    const Rect& src = p.sprite->rect;
    float ppu = view.pixelsPerUnit();
    float rad = p.angle * Mathf::Deg2Rad, c = std::cos(rad), s = std::sin(rad);
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Texture;
    cmd.layer = 0;
    cmd.order = order;
    cmd.texture = p.sprite->texture;
    cmd.color = tint;
    cmd.rotation = -p.angle;
    cmd.flipX = p.flipX;
    cmd.flipY = p.flipY;
    for (const Span& ySpan : ys) {
        for (const Span& xSpan : xs) {
            // Piece in the area's own frame (x from the left, y from the bottom), mirrored when flipped.
            float x0 = xSpan.from, x1 = xSpan.to, y0 = ySpan.from, y1 = ySpan.to;
            if (p.flipX) std::swap(x0, x1), x0 = p.area.x - x0, x1 = p.area.x - x1;
            if (p.flipY) std::swap(y0, y1), y0 = p.area.y - y0, y1 = p.area.y - y1;
            Vector2 local{p.areaMin.x + (x0 + x1) * 0.5f, p.areaMin.y + (y0 + y1) * 0.5f};
            Vector2 centre{p.position.x + local.x * c - local.y * s,
                           p.position.y + local.x * s + local.y * c};
            Vector2 screen = view.WorldToScreen(centre);
            float w = (x1 - x0) * ppu, h = (y1 - y0) * ppu;
            cmd.dst = {screen.x - w * 0.5f, screen.y - h * 0.5f, w, h};
            // Texture rows run from the top; spans count from the bottom.
            cmd.src = {src.x + xSpan.u0 * src.w, src.y + (1 - ySpan.u1) * src.h,
                       (xSpan.u1 - xSpan.u0) * src.w, (ySpan.u1 - ySpan.u0) * src.h};
            out.Add(cmd);
        }
    }
}

}  // namespace engine
