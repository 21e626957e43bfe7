/*
 * Hangs this object under the found end point once, in Start; the parent link does the following
 * afterwards, so there is no Update.
 */
#include "mechanisms/parentess.hpp"

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"

namespace starlock {

void parentess::Start() {
    if (engine::GameObject* end = engine::GameObject::Find("rayEndPoint")) endPoint = end->transform();
    // A failed search leaves any endPoint set in the scene in place, so the warning comes only
    // when both are missing.
    if (!endPoint) {
        engine::Log::Warning("parentess on '" + transform()->Path() + "' found no object named rayEndPoint");
        return;
    }
    if (endPoint->IsChildOf(transform())) return;  // cannot hang under its own child
    transform()->SetParent(endPoint, true);
    transform()->SetPosition(endPoint->position());
}

}  // namespace starlock
