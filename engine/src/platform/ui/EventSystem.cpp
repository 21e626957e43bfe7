/*
 * Finds the event system in charge of the current world and passes selection and raycasts on to
 * the UI module, which holds the selected object and the last pointer position. Enabled systems
 * enter a static list shared by all worlds, so current() filters it by world. Without a module,
 * selecting does nothing and the module's queries give null, false or an empty list.
 */
#include "engine/EventSystem.hpp"

#include <sstream>
#include <vector>

#include "core/World.hpp"
#include "engine/GameObject.hpp"
#include "platform/ui/UiModule.hpp"

namespace engine {

void EventSystem::Start() {
    if (GameObject* go = firstSelected.Get()) SetSelectedGameObject(go);
}

namespace {
// EventSystems between OnEnable and OnDisable, in every world.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> systems;
    return systems;
}
}  // namespace

void EventSystem::OnEnable() {
    Enabled().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Enabled(), this);
}

// A world torn down as a whole frees its objects without OnDisable.
EventSystem::~EventSystem() {
    std::erase(Enabled(), this);
}

// The usual single system is found from the short list without searching the world.
EventSystem* EventSystem::current() {
    World* w = World::Current();
    if (!w) return nullptr;
    EventSystem* only = nullptr;
    int count = 0;
    for (EventSystem* es : Enabled())
        if (es->gameObject()->world() == w) {
            only = es;
            if (++count > 1) break;
        }
    if (count <= 1) return only;
    // With several enabled, the list only reflects the order of enabling, so the world's own
    // search order decides.
    for (EventSystem* es : w->FindObjectsOfType<EventSystem>())
        if (es->enabled()) return es;
    return nullptr;
}

GameObject* EventSystem::selectedGameObject() {
    ui::UiModule* m = ui::CurrentModule();
    GameObject* go = m ? m->selected.Get() : nullptr;
    // An inactive selection is hidden from the caller but not cleared in the module.
    return go && go->activeInHierarchy() ? go : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (ui::UiModule* m = ui::CurrentModule()) m->selected = go;
}

// The module walks its draw order backwards, so the first hit is the topmost one.
GameObject* EventSystem::Raycast(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

// Returns a copy, because the module reuses its own list on the next raycast.
std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
    ui::UiModule* m = ui::CurrentModule();
    return m ? m->RaycastAll(screen) : std::vector<GameObject*>{};
}

bool EventSystem::IsPointerOverGameObject() {
    ui::UiModule* m = ui::CurrentModule();
    // Until a first pointer event, lastPointer holds no real position.
    return m && m->pointerKnown && Raycast(m->lastPointer) != nullptr;
}

// "Menu/Play/Label" looks for a root "Menu" and then "Play/Label" below it; plain "Menu" leaves
// the rest empty and means the root itself.
GameObject* EventSystem::FindByPath(const std::string& path) {
    World* world = World::Current();
    if (!world || path.empty()) return nullptr;
    const std::string_view whole = path;
    const size_t slash = whole.find('/');
    const std::string_view first = whole.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : whole.substr(slash + 1);
    // Several roots may share a name: the first one that holds the whole path wins, active first.
    GameObject* fallback = nullptr;
    for (Transform* root : world->roots()) {
        if (root->gameObject()->name != first) continue;
        Transform* t = rest.empty() ? root : root->Find(rest);
        if (!t) continue;
        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        // The first inactive match is kept in case no active one follows, so callers must check
        // activity themselves.
        if (!fallback) fallback = t->gameObject();
    }
    return fallback;
}

}  // namespace engine
