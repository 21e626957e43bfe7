/*
 * Turns the move flag into a chime, a picture and a rope position. Start detaches the end points
 * and fetches the renderer; Update then compares move with _lit to catch the moment of lighting,
 * and steps the rope towards the end that move selects.
 */
#include "mechanisms/RopeMove.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "engine/Math.hpp"
#include "engine/Time.hpp"
#include "framework/AudioManager.hpp"

namespace starlock {

using namespace engine;

void RopeMove::Start() {
    if (Rope) {
        // The rope's ends stay where the level put them while the rope moves.
        if (pos1) pos1->SetParent(nullptr, true);
        if (pos2) pos2->SetParent(nullptr, true);
        if (!pos1 || !pos2)
            Log::Warning("RopeMove on '" + transform()->Path() +
                         "' needs both pos1 and pos2, so its rope stays put");
    }
    spriteRenderer = GetComponent<SpriteRenderer>();
}

void RopeMove::Update() {
    if (move && !_lit) {
        if (AudioManager* audio = AudioManager::Instance()) audio->Shot("lightReceiver");
    }
    _lit = move;
    if (!Rope) return;
    SpriteRenderer* renderer = spriteRenderer.Get();
    const Asset<Sprite>& picture = move ? lightActive : lighDeactive;
    if (renderer && !picture.empty()) renderer->SetSprite(picture);
    if (!pos1 || !pos2) return;
    const Transform* to = move ? pos2.Get() : pos1.Get();
    const float step = time * Time::deltaTime;
    // MoveTowards does not overshoot: with 0.01 units left and a step of 0.016, the rope lands
    // exactly on the end.
    Rope->SetPosition(Vector3::MoveTowards(Rope->position(), to->position(), step));
}

}  // namespace starlock
