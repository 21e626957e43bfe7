/*
 * Keeps one dialog object for the whole program, makes it when first needed and refills it each
 * time it is opened. A press hides the panel and runs the chosen action, which may itself open the
 * dialog again.
 */
#include "framework/Dialog.hpp"

#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/SceneLoader.hpp"

namespace starlock {

using namespace engine;
namespace {
Ref<Dialog> g_shared;
}

Dialog* Dialog::Shared() {
    Dialog* d = g_shared.Get();
    // A dialog already marked for destruction counts as gone, so Open makes a new one instead of
    // filling one about to vanish.
    if (d && !d->IsDestroying() && !d->gameObject()->IsDestroying()) return d;
    return nullptr;
}

Dialog* Dialog::Open(const std::string& title, const std::string& message,
                     std::vector<DialogButton> buttons) {
    Dialog* d = Shared();
    if (!d) {
        auto prefab = Prefab::Load(kTemplate);
        GameObject* go = prefab ? SceneLoader::Instantiate(*prefab) : nullptr;
        d = go ? go->GetComponent<Dialog>() : nullptr;
        if (!d) {
            Log::Error(std::string("Dialog: cannot make the dialog from ") + kTemplate);
            return nullptr;
        }
        DontDestroyOnLoad(go);
        g_shared = d;
    }
    if (buttons.empty()) buttons.push_back({"OK", nullptr});
    // From here there are one or two buttons, so index 0 below is always valid; a third is
    // dropped.
    if (buttons.size() > 2) buttons.resize(2);
    // Opening over an open dialog replaces its buttons, and the earlier actions are not run.
    d->_buttons = std::move(buttons);
    if (d->title) d->title->text = title;
    if (d->message) d->message->text = message;
    if (d->firstLabel) d->firstLabel->text = d->_buttons[0].label;
    if (d->secondButton) d->secondButton->gameObject()->SetActive(d->_buttons.size() > 1);
    if (d->secondLabel && d->_buttons.size() > 1) d->secondLabel->text = d->_buttons[1].label;
    d->gameObject()->SetActive(true);
    if (d->panel) d->panel->SetActive(true);
    Log::Info("Dialog: " + title);
    return d;
}

bool Dialog::IsOpen() const {
    return gameObject()->activeInHierarchy() && (!panel || panel->activeSelf());
}

std::string Dialog::OpenTitle() const {
    return IsOpen() && title ? title->text : std::string();
}

void Dialog::PressFirst() {
    Press(0);
}

void Dialog::PressSecond() {
    Press(1);
}

void Dialog::Press(size_t index) {
    if (index >= _buttons.size()) return;
    std::function<void()> action = _buttons[index].action;
    // The action is copied out and the dialog closed before it runs: an action that calls Open
    // refills this list and shows the panel, which closing afterwards would undo. The empty list
    // also makes a second press do nothing.
    _buttons.clear();
    if (panel) panel->SetActive(false);
    if (action) action();
}

}  // namespace starlock
