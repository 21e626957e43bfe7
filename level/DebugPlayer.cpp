/*
 * Logs the player's physics and speed settings from an endless coroutine. Awake looks the two
 * components up once, Start launches Report, and Report reads their fields anew on each pass, so a
 * value changed during play shows in the next report.
 */
#include "level/DebugPlayer.hpp"

#include <charconv>

#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

namespace {
/// The shortest text that reads back as the same number ("0.2", "15").
template <class T>
std::string Number(T value) {
    // 32 characters hold the shortest form of any float or double, so the error code needs no
    // check.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}
}  // namespace

void DebugPlayer::Awake() {
    body = GetComponent<Rigidbody2D>();
    player = GetComponent<PlayerController>();
    if (!body || !player)
        Log::Warning(
            "DebugPlayer on '" + transform()->Path() +
            "' wants a Rigidbody2D and a PlayerController beside it; it reports 0 for what is missing");
}

void DebugPlayer::Start() {
    StartCoroutine(Report(), "Report");
}

Coroutine DebugPlayer::Report() {
    while (true) {
        // Waiting comes first, so the first report is written half a second after the start.
        co_await WaitForSecondsRealtime{0.5f};
        ++t;
        const Rigidbody2D* b = body.Get();
        const PlayerController* p = player.Get();
        txt = "mass " + Number(b ? b->mass : 0.0f) + ": gravity " + Number(b ? b->gravityScale : 0.0f) +
              ": liner " + Number(b ? b->drag : 0.0f) + ": angular " + Number(b ? b->angularDrag : 0.0f) +
              ": speed " + Number(p ? p->moveSpeed : 0.0f) + ": scale " + Number(p ? p->scaleSpeed : 0.0f) +
              ": max " + Number(p ? p->maxScale : 0.0f) + ": " + std::to_string(t);
        Log::Info(txt);
        Log::Info("deltaTime" + Number(Time::time));
    }
}

}  // namespace starlock
