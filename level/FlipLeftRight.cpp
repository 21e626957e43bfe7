/*
 * Turns and mirrors the drawn part each frame according to FaceRight, which Update changes only
 * when the object's x equals that of one of the two points.
 */
#include "level/FlipLeftRight.hpp"

namespace starlock {

using namespace engine;

void FlipLeftRight::Start() {
    if (GameObject* g = ItemGraphics.Get()) {
        const Vector3 s = g->transform()->localScale();
        newXsclae = s.x;
        newYsclae = s.y;
        newZsclae = s.z;
    }
}

void FlipLeftRight::Update() {
    const float x = transform()->position().x;
    if (GameObject* start = StartPoint.Get(); start && x == start->transform()->position().x)
        FaceRight = true;
    // Tested last, so facing left wins when both points have the same x.
    if (GameObject* end = EndPoint.Get(); end && x == end->transform()->position().x) FaceRight = false;
    GameObject* g = ItemGraphics.Get();
    if (!g) return;
    Transform* t = g->transform();
    if (FaceRight) {
        t->Rotate(RotateSpeed);
        t->SetLocalScale({newXsclae, newYsclae, newZsclae});
    } else {
        t->Rotate(-RotateSpeed);
        // Negates the scale saved in Start rather than the current one, so repeated frames do not
        // flip the part back and forth.
        t->SetLocalScale({-newXsclae, newYsclae, newZsclae});
    }
}

}  // namespace starlock
