#include "scenery/BackgroundScroll.hpp"

#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

void BackgroundScroll::Update() {
    pos += speed * Time::deltaTime * 60.0f;
    // Strictly below, as the tile's left edge passing -tileSize: with float steps the sum of
    // -0.1 a hundred times already lies just below -10, so the wrap comes on that frame.
    if (pos < -tileSize) pos += tileSize;
    Transform* t = (current ? current.Get() : this)->transform();
    const Vector3 p = t->position();
    t->SetPosition({pos, p.y, p.z});
}

}  // namespace starlock
