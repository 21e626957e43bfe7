/*
 * Reads the block's colour from the sprite it shows at the moment of contact, so an animation can
 * switch the danger on and off without telling this code. Both collision callbacks go through
 * Touch, which checks the name first and parses the path only for the player.
 */
#include "hazards/RedGreen.hpp"

#include <string_view>

#include "engine/GameObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "level/StandardHit.hpp"

namespace starlock {

using namespace engine;

bool RedGreen::IsRed() const {
    const SpriteRenderer* r = GetComponent<SpriteRenderer>();
    if (!r) return false;
    // The picture's name is the file name without its folder, extension or sheet cut:
    // "sprites/Base04_RED.png" and "sprites/Base04_RED.png#0,0,100,100" are both "Base04_RED".
    std::string_view path = r->sprite.path;
    path = path.substr(0, path.find('#'));
    // The folder goes before the extension, so a dot in a folder name is not taken for one:
    // "a.b/Base04_RED" gives "Base04_RED", not "a".
    if (const auto slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    if (const auto dot = path.rfind('.'); dot != std::string_view::npos) path = path.substr(0, dot);
    return path == kRedTexture;
}

void RedGreen::Touch(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other || other->name != "Player" || !IsRed()) return;
    StandardHit::Apply(other, gameObject(), damageToGive);
}

void RedGreen::OnCollisionEnter2D(const Collision2D& collision) {
    Touch(collision);
}

void RedGreen::OnCollisionStay2D(const Collision2D& collision) {
    Touch(collision);
}

}  // namespace starlock
