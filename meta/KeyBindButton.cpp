/*
 * Carries a key rebinding from click to result. StartRebind marks the button as waiting and
 * records it in g_listening, which all the buttons share; Update then polls for a key on a later
 * frame and binds it, cancels, or reports a refusal. Starting a wait on one button ends the wait
 * of another, so two never compete for the same press.
 */
#include "meta/KeyBindButton.hpp"

#include "engine/EventSystem.hpp"
#include "engine/Time.hpp"
#include "framework/AudioManager.hpp"
#include "meta/AndroidBackButton.hpp"
#include "meta/ToastMgr.hpp"

namespace starlock {

using namespace engine;

namespace {
Ref<KeyBindButton> g_listening;

// Shortens a key name to fit the label: "Alpha1" becomes "1" and "LeftArrow" becomes "Left". The
// size check keeps a bare "Arrow" from becoming empty.
std::string Shown(KeyCode key) {
    if (key == KeyCode::None) return "-";
    std::string name = KeyName(key);
    if (name.rfind("Alpha", 0) == 0) return name.substr(5);
    if (name.size() > 5 && name.compare(name.size() - 5, 5, "Arrow") == 0)
        return name.substr(0, name.size() - 5);
    return name;
}
}  // namespace

KeyBindButton* KeyBindButton::Listening() {
    KeyBindButton* b = g_listening.Get();
    return b && b->_listening ? b : nullptr;
}

void KeyBindButton::OnEnable() {
    Refresh();
}

// Hiding a waiting button drops its wait, so it does not take a key press when shown again. The
// shared reference is cleared only if it is still this button's.
void KeyBindButton::OnDisable() {
    _listening = false;
    if (g_listening.Get() == this) g_listening = nullptr;
}

void KeyBindButton::Refresh() {
    if (Text* t = label.Get())
        t->text = _listening ? "Press a key" : Shown(InputActions::Binding(action, slot));
}

void KeyBindButton::StartRebind() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("button");
    if (KeyBindButton* other = Listening(); other && other != this) {
        other->_listening = false;
        other->Refresh();
    }
    _listening = true;
    // The key that pressed this button (Return, the south button) must not become the binding.
    _startFrame = Time::frameCount;
    g_listening = this;
    Refresh();
}

void KeyBindButton::Update() {
    if (!_listening || Time::frameCount == _startFrame) return;
    const KeyCode key = Input::FirstKeyDown();
    if (key == KeyCode::None) return;
    // The wait ends before the key is handled, so the Refresh calls below show a binding and not
    // "Press a key".
    _listening = false;
    g_listening = nullptr;
    if (key == KeyCode::Escape || key == KeyCode::JoystickButton1) {
        // Cancelled: this press must not also leave the page.
        AndroidBackButton::ConsumeBack();
    } else if (!InputActions::Bind(action, slot, key)) {
        ToastMgr::Show(std::string(KeyName(key)) + " cannot be bound");
    }
    // Another button may have lost this key.
    for (KeyBindButton* b : FindObjectsOfType<KeyBindButton>()) b->Refresh();
    if (EventSystem::current()) EventSystem::SetSelectedGameObject(gameObject());
}

}  // namespace starlock
