#include "meta/AndroidBackButton.hpp"

#include <cstdint>

#include "engine/AdNetwork.hpp"
#include "engine/Input.hpp"
#include "engine/Time.hpp"
#include "meta/KeyBindButton.hpp"

namespace starlock {

namespace {
// One back press clicks one button: the page it opens may hold another back button.
std::uint64_t g_lastBackFrame = 0;
}  // namespace

void AndroidBackButton::ConsumeBack() {
    g_lastBackFrame = engine::Time::frameCount;
}

bool AndroidBackButton::BackConsumed() {
    // An open full-screen ad takes the back press: it closes the ad.
    const engine::AdNetwork* ads = engine::AdNetwork::Current();
    return g_lastBackFrame == engine::Time::frameCount || KeyBindButton::Listening() ||
           (ads && ads->IsShowingFullScreen());
}

void AndroidBackButton::Awake() {
    button = GetComponent<engine::Button>();
}

void AndroidBackButton::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (!Input::GetKeyDown(KeyCode::Escape) && !Input::GetKeyDown(KeyCode::JoystickButton1)) return;
    if (BackConsumed()) return;
    engine::Button* b = button.Get();
    if (!b || !b->IsInteractable()) return;
    ConsumeBack();
    b->Click();
}

}  // namespace starlock
