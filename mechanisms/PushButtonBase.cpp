/*
 * Turns trigger contacts into one pressed flag and calls to the Press and Release hooks. An entry
 * or exit must pass the filter and, for counting members, the collider list, which lets through
 * just the first arrival and the last departure. What gets through starts the pictures, updates
 * the flag and calls the hook. Update reads the flag every frame to drive the platform and laser,
 * so they need no notice of a change.
 */
#include "mechanisms/PushButtonBase.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Collider2D.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"

namespace starlock {

namespace {
constexpr float kFrameStep = 0.07f;
}

bool PushButtonBase::Passes(Pressers who, const engine::Collider2D* other) {
    if (!other) return false;
    const engine::GameObject* go = other->gameObject();
    const bool player = go->name == "Player";
    switch (who) {
        case Pressers::Anything:
            return true;
        case Pressers::PlayerOrRocks:
            return player || go->CompareTag("Rocks");
        case Pressers::PlayerOrLoads:
            return player || go->CompareTag("Box") || go->CompareTag("Rocks");
        case Pressers::Heavy:
            return player || go->name == "Boulder_Scifi" || go->CompareTag("Box") || go->CompareTag("Rocks");
    }
    return false;
}

void PushButtonBase::Awake() {
    _renderer = GetComponent<engine::SpriteRenderer>();
    colliders.reserve(8);  // what stands on a button, counted without allocating in play
}

void PushButtonBase::Start() {
    bool trigger = false;
    for (engine::Collider2D* c : gameObject()->GetComponents<engine::Collider2D>()) trigger |= c->isTrigger;
    if (!trigger) {
        engine::Log::Warning(std::string(_kind.type) + " on '" + transform()->Path() +
                             "' has no trigger collider, so nothing can press it");
    }
}

void PushButtonBase::Update() {
    if (_kind.slides)
        SlideTowards(platform.Get(), ressortdown ? EndPoint.Get() : StartPoint.Get(), moveSpeed);
    if (_kind.switchesLaser) ApplyLaser();
}

void PushButtonBase::ApplyLaser() {
    engine::GameObject* holder = Laser.Get();
    if (!holder) return;
    // The cached laser is kept while it still belongs to the holder; pointing Laser at another
    // object brings a new search.
    if (!_laser || !_laser->gameObject()->transform()->IsChildOf(holder->transform()))
        _laser = holder->GetComponentInChildren<engine::SpriteLaser>();
    if (_laser) _laser->SetLaserState(!ressortdown);
}

void PushButtonBase::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!Passes(_kind.who, other)) return;
    if (_kind.counting) {
        // A collider destroyed on the button can leave a dead reference, which would make the next
        // real first press look like a second.
        std::erase_if(colliders, [](const engine::Ref<engine::Collider2D>& c) { return !c; });
        const bool first = colliders.empty();
        if (std::find(colliders.begin(), colliders.end(), engine::Ref<engine::Collider2D>(other)) ==
            colliders.end())
            colliders.emplace_back(other);
        // With A already listed, B is added but stops here, so the press runs once.
        if (!first) return;
    }
    if (_kind.animates) StartCoroutine(PushedButton(), "PushedButton");
    ressortdown = true;
    Press();
}

void PushButtonBase::OnTriggerExit2D(engine::Collider2D* other) {
    if (!Passes(_kind.who, other)) return;
    if (_kind.counting) {
        const auto before = colliders.size();
        std::erase_if(colliders,
                      [other](const engine::Ref<engine::Collider2D>& c) { return !c || c.Get() == other; });
        // With A and B listed, A leaving keeps the button down and B leaving releases it; an exit
        // with nothing listed is ignored.
        if (!colliders.empty() || before == 0) return;
    }
    if (_kind.animates) StartCoroutine(NotPushedButton(), "NotPushedButton");
    // When neither condition holds the flag stays set, and clearing it is left to the member's
    // Release.
    if (_kind.counting || _kind.exitClearsFlag) ressortdown = false;
    Release();
}

void PushButtonBase::Show(const engine::Asset<engine::Sprite>& frame) {
    if (_renderer && frame) _renderer->SetSprite(frame);
}

engine::Coroutine PushButtonBase::ShowFrames(std::array<const engine::Asset<engine::Sprite>*, 4> frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        // The first picture shows without a wait, so four take 3 x 0.07 = 0.21 s.
        if (i > 0) co_await engine::WaitForSeconds{kFrameStep};
        Show(*frames[i]);
    }
}

engine::Coroutine PushButtonBase::PushedButton() {
    return ShowFrames({&Frame01, &Frame02, &Frame03, &Frame04});
}

// Starts at Frame03 because a finished press already shows Frame04.
engine::Coroutine PushButtonBase::NotPushedButton() {
    return ShowFrames({&Frame03, &Frame02, &Frame01, &Frame00});
}

}  // namespace starlock
