/*
 * Casts a beam along the transform's right axis, reports what it hits to listeners and draws it up
 * to the hit point. Cast stores the result in _hit and _end, which FixedUpdate, bounds and Draw
 * then use, so the drawn end point moves only when Cast runs. Reports repeat at reportInterval for
 * as long as something is hit.
 */
#include "engine/SpriteLaser.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Camera.hpp"
#include "engine/Collider2D.hpp"
#include "engine/GameObject.hpp"
#include "engine/Objects.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace engine {
namespace {

Vector2 BeamDirection(const Transform* t) {
    Vector3 r = t->right();
    Vector2 d{r.x, r.y};
    float len = d.magnitude();
    return len > 1e-6f ? d / len : Vector2{1, 0};
}

// NaN, infinite and negative lengths become 0, which makes Cast skip the raycast.
float SafeLength(float length) {
    return std::isfinite(length) && length > 0 ? std::min(length, 1.0e6f) : 0.0f;
}

}  // namespace

void SpriteLaser::SetLaserState(bool on) {
    if (laserActive == on) return;
    laserActive = on;
    if (!on) {
        _hit = {};
        // Lets the next hit after switching on report at once instead of waiting out the old
        // interval.
        _resting = false;
    }
}

int SpriteLaser::AddHitListener(HitHandler handler) {
    int id = _nextId++;
    _listeners.push_back({id, std::move(handler)});
    return id;
}

void SpriteLaser::RemoveHitListener(int id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

std::vector<SpriteLaser*> SpriteLaser::FindAll() {
    return FindObjectsOfType<SpriteLaser>();
}

void SpriteLaser::OnEnable() {
    _resting = false;
    // Gives _end a valid value before the first fixed step; listeners are not called from here.
    Cast();
}

void SpriteLaser::Cast() {
    Transform* t = transform();
    Vector2 origin = t->position();
    Vector2 dir = BeamDirection(t);
    float length = SafeLength(maxLength);
    _end = origin + dir * length;
    _hit = {};
    if (!laserActive || length <= 0) return;
    GameObject* self = gameObject();
    for (const RaycastHit2D& h : Physics2D::RaycastAll(origin, dir, length, hitMask)) {
        // The first entry that passes wins, so the beam stops at the nearest collider only if the
        // list runs from near to far. Colliders on the laser's own object are skipped.
        if (!h.collider || h.collider->gameObject() == self) continue;
        _hit = h;
        _end = h.point;
        break;
    }
}

void SpriteLaser::FixedUpdate() {
    Cast();
    if (!laserActive || !_hit) {
        _resting = false;
        return;
    }
    const double now = Time::time;
    // An interval of 0, also used for negative and non-finite values, reports on each fixed step
    // that has a hit.
    const float interval = std::isfinite(reportInterval) ? std::max(0.0f, reportInterval) : 0.0f;
    // A step's worth of rounding must not cost a whole extra step.
    if (_resting && now - _lastReport < interval - 1e-4) return;
    // Set before the handlers run, so that a handler switching the laser off keeps its reset of
    // _resting.
    _resting = true;
    _lastReport = now;
    // A handler may remove itself or others, or switch this laser off, while the report runs.
    std::vector<int> ids;
    ids.reserve(_listeners.size());
    for (const Listener& l : _listeners) ids.push_back(l.id);
    // A copy, because SetLaserState(false) inside a handler clears _hit while later handlers still
    // need the result.
    const RaycastHit2D report = _hit;
    for (int id : ids) {
        // Looked up again by id for each call: a listener removed during the report is skipped,
        // and one added during it waits for the next report.
        auto it = std::find_if(_listeners.begin(), _listeners.end(),
                               [id](const Listener& l) { return l.id == id; });
        if (it == _listeners.end()) continue;
        HitHandler fn = it->fn;  // the handler may remove itself
        if (fn) fn(report);
    }
}

Bounds2D SpriteLaser::bounds() const {
    Vector2 a = transform()->position();
    Vector2 b = _end;
    float h = std::max(0.0f, beamWidth) * 0.5f;
    return {{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h},
            {std::max(a.x, b.x) + h, std::max(a.y, b.y) + h}};
}

void SpriteLaser::Draw(DrawList& out, const CameraView& view, int order) const {
    if (!laserActive) return;
    const Material* mat = materialOrNull();
    Color tint = color;
    if (mat)
        tint = {tint.r * mat->color.r, tint.g * mat->color.g, tint.b * mat->color.b, tint.a * mat->color.a};
    if (tint.a <= 0) return;
    Vector2 origin = transform()->position();
    Vector2 span = _end - origin;
    float length = span.magnitude();
    float ppu = view.pixelsPerUnit();
    float angle = std::atan2(span.y, span.x) * Mathf::Rad2Deg;
    Vector2 dir = length > 1e-6f ? span / length : Vector2{1, 0};
    float width = std::isfinite(beamWidth) ? std::max(0.0f, beamWidth) : 0.0f;

    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Texture;
    cmd.layer = 0;
    cmd.order = order;
    cmd.color = tint;
    const Sprite* beam = beamSprite.get();
    if (beam && beam->texture && length > 1e-4f && width > 0) {
        // One repeat of the picture is as long as the picture is wide at this beam width.
        Vector2 size = beam->worldSize();
        // Keeps the picture's proportions: a 2 x 0.5 sprite on a beam 0.25 wide repeats every 2 *
        // (0.25 / 0.5) = 1 unit.
        float tile = size.y > 0 ? size.x * (width / size.y) : length;
        // Written as a negated test so that NaN also falls back to one picture over the whole
        // beam.
        if (!(tile > 1e-3f)) tile = length;
        float phase = static_cast<float>(std::fmod(Time::time * static_cast<double>(scrollSpeed), 1.0));
        if (!std::isfinite(phase)) phase = 0;
        if (phase < 0) phase += 1;
        cmd.texture = beam->texture;
        cmd.rotation = -angle;
        constexpr int kMaxPieces = 256;
        float pos = 0, u = 1 - phase;  // the picture moves away from the laser
        // At phase 0, u would start at 1 and the first piece would have no length.
        if (u >= 1) u = 0;
        for (int i = 0; i < kMaxPieces && pos < length - 1e-5f; ++i) {
            // Each piece ends at the picture's edge or the beam's end. With length 2, tile 1 and
            // phase 0.25, u starts at 0.75 and the pieces are 0.25, 1 and 0.75 long.
            float seg = std::min((1 - u) * tile, length - pos);
            float uEnd = u + seg / tile;
            Vector2 centre = origin + dir * (pos + seg * 0.5f);
            Vector2 screen = view.WorldToScreen(centre);
            float w = seg * ppu, h = width * ppu;
            cmd.dst = {screen.x - w * 0.5f, screen.y - h * 0.5f, w, h};
            const Rect& src = beam->rect;
            cmd.src = {src.x + u * src.w, src.y, (std::min(uEnd, 1.0f) - u) * src.w, src.h};
            out.Add(cmd);
            pos += seg;
            // Snaps to 0 near the edge, so rounding can't leave a sliver as the next piece.
            u = uEnd >= 1 - 1e-5f ? 0 : uEnd;
        }
    }
    const Sprite* glow = glowSprite.get();
    if (glow && glow->texture && _hit) {
        Vector2 size = glow->worldSize() * ppu;
        Vector2 screen = view.WorldToScreen(_end);
        cmd.texture = glow->texture;
        cmd.rotation = 0;
        cmd.src = glow->rect;
        cmd.dst = {screen.x - size.x * 0.5f, screen.y - size.y * 0.5f, size.x, size.y};
        out.Add(cmd);
    }
}

}  // namespace engine
