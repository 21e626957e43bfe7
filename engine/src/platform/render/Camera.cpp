/*
 * Keeps a list of enabled cameras, picks the main one for the current world and converts between
 * world units and reference-screen pixels. The conversions live in CameraView, a snapshot of
 * position and size that view() builds, and the Camera methods delegate to it.
 */
#include "engine/Camera.hpp"

#include <vector>

#include "core/World.hpp"
#include "engine/DrawList.hpp"
#include "engine/GameObject.hpp"

namespace engine {
namespace {
constexpr float kHalfW = DrawList::kReferenceWidth * 0.5f;
constexpr float kHalfH = DrawList::kReferenceHeight * 0.5f;

// Cameras between OnEnable and OnDisable, in every world.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

// A world torn down as a whole frees its objects without OnDisable.
Camera::~Camera() {
    std::erase(EnabledCameras(), this);
}

// orthographicSize is half the visible height in world units: a size of 5 shows 10 units from top
// to bottom. The lower limit prevents division by zero.
float CameraView::pixelsPerUnit() const {
    return kHalfH / (orthographicSize > 1e-4f ? orthographicSize : 1e-4f);
}

// World y points up and screen y points down, hence the minus on y; ScreenToWorld undoes the same
// steps.
Vector2 CameraView::WorldToScreen(Vector2 world) const {
    float ppu = pixelsPerUnit();
    return {kHalfW + (world.x - position.x) * ppu, kHalfH - (world.y - position.y) * ppu};
}

Vector2 CameraView::ScreenToWorld(Vector2 screen) const {
    float ppu = pixelsPerUnit();
    return {position.x + (screen.x - kHalfW) / ppu, position.y - (screen.y - kHalfH) / ppu};
}

Vector2 CameraView::halfExtents() const {
    float ppu = pixelsPerUnit();
    return {kHalfW / ppu, kHalfH / ppu};
}

Camera* Camera::main() {
    World* w = World::Current();
    if (!w) return nullptr;
    // Enabled cameras of this world; one (or none) decides at once.
    Camera* only = nullptr;
    int count = 0;
    // Settles the usual case without searching the world's objects, and stops at the second match.
    for (Camera* c : EnabledCameras())
        if (c->gameObject()->world() == w) {
            only = c;
            if (++count > 1) break;
        }
    if (count <= 1) return only;
    // Several: the tag, then hierarchy order decide.
    Camera* first = nullptr;
    for (Camera* c : w->FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

CameraView Camera::MainView() {
    Camera* c = main();
    return c ? c->view() : CameraView{};
}

CameraView Camera::view() const {
    CameraView v;
    // Without a transform the view keeps its default position.
    if (Transform* t = transform()) v.position = t->position();
    v.orthographicSize = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return v;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 s = view().WorldToScreen(world);
    return {s.x, s.y, world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 w = view().ScreenToWorld(screen);
    // Depth is not carried back: z is 0 whatever `screen.z` holds.
    return {w.x, w.y, 0};
}

float Camera::leftEdge() const {
    CameraView v = view();
    return v.position.x - v.halfExtents().x;
}

float Camera::rightEdge() const {
    CameraView v = view();
    return v.position.x + v.halfExtents().x;
}

}  // namespace engine
