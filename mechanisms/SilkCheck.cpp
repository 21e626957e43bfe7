/*
 * Start fetches the renderer, and each trigger entry then picks a picture by the entering object's
 * name.
 */
#include "mechanisms/SilkCheck.hpp"

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Transform.hpp"

namespace starlock {

void SilkCheck::Start() {
    sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite)
        engine::Log::Warning("SilkCheck on '" + transform()->Path() + "' has no sprite renderer to switch");
}

void SilkCheck::OnTriggerEnter2D(engine::Collider2D* other) {
    const engine::GameObject* go = other ? other->gameObject() : nullptr;
    engine::SpriteRenderer* renderer = sprite.Get();
    if (!go || !renderer) return;
    // The whole name must match, so an object called "Check_01 (1)" leaves the picture as it is.
    if (go->name == "Check_01") renderer->SetSprite(spriteNone);
    if (go->name == "Check_02") renderer->SetSprite(silk);
}

}  // namespace starlock
