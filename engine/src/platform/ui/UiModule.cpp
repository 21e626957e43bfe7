#include "platform/ui/UiModule.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>

#include "core/World.hpp"
#include "engine/AdNetwork.hpp"
#include "engine/Animation.hpp"
#include "engine/Asset.hpp"
#include "engine/Canvas.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/EventSystem.hpp"
#include "engine/GameObject.hpp"
#include "engine/Graphic.hpp"
#include "engine/Graphics.hpp"
#include "engine/Image.hpp"
#include "engine/Input.hpp"
#include "engine/LayoutGroup.hpp"
#include "engine/Log.hpp"
#include "engine/RectTransform.hpp"
#include "engine/SceneManager.hpp"
#include "engine/ScrollRect.hpp"
#include "engine/Selectable.hpp"
#include "engine/Text.hpp"
#include "engine/Time.hpp"
#include "engine/Toggle.hpp"
#include "engine/Transform.hpp"
#include "engine/VirtualJoystick.hpp"

namespace engine::ui {
namespace {

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Inherited {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

}  // namespace

struct Group {
    int sortingOrder = 0;
    std::vector<Node> nodes;
    Inherited start;  // clip in force when the group starts
};

/// What Collect works with, kept from call to call so that collecting allocates nothing once the
/// lists have grown to the UI's size.
struct CollectScratch {
    std::deque<Group> groups;  // a deque: a group being filled stays put while others are added
    size_t used = 0;
    std::vector<size_t> order;

    Group& NewGroup(int sortingOrder, Inherited start) {
        if (used == groups.size()) groups.emplace_back();
        Group& g = groups[used++];
        g.sortingOrder = sortingOrder;
        g.start = start;
        g.nodes.clear();
        return g;
    }
};

namespace {

// Objects that clip their children: scroll views' viewports.
bool ClipsChildren(GameObject* go) {
    if (auto* sr = go->GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled() && !sr->viewport)
        return true;
    Transform* parent = go->transform()->parent();
    for (Transform* t = parent; t; t = t->parent()) {
        for (ScrollRect* sr : t->gameObject()->ComponentsOf<ScrollRect>())
            if (sr->isActiveAndEnabled() && sr->viewport.Get() == go->GetComponent<RectTransform>())
                return true;
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return false;
}

void Visit(GameObject* go, Inherited state, Group& group, CollectScratch& scratch, bool isGroupRoot) {
    if (!go->activeInHierarchy()) return;
    if (!isGroupRoot) {
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) {
            Visit(go, state, scratch.NewGroup(c->sortingOrder, state), scratch, true);
            return;
        }
    }
    for (CanvasGroup* cg : go->ComponentsOf<CanvasGroup>()) {
        if (!cg->enabled()) continue;
        if (cg->ignoreParentGroups) {
            state.alpha = Mathf::Clamp01(cg->alpha);
            state.blocksRaycasts = cg->blocksRaycasts;
        } else {
            state.alpha *= Mathf::Clamp01(cg->alpha);
            state.blocksRaycasts = state.blocksRaycasts && cg->blocksRaycasts;
        }
    }
    Node n;
    n.go = go;
    n.rt = go->GetComponent<RectTransform>();
    if (n.rt) {
        n.rect = n.rt->WorldRect();
        RectTransform::Frame f = n.rt->WorldFrame();
        n.rotation = -f.rotation;
        n.fontScale = std::fabs(f.scale.y);
    } else {
        n.rect = {0, 0, DrawList::kReferenceWidth, DrawList::kReferenceHeight};
    }
    n.alpha = state.alpha;
    n.blocksRaycasts = state.blocksRaycasts;
    n.clipped = state.clipped;
    n.clip = state.clip;
    Inherited childState = state;
    if (n.rt && ClipsChildren(go)) {
        n.pushesClip = true;
        n.childClip = state.clipped ? Intersect(state.clip, n.rect) : n.rect;
        childState.clipped = true;
        childState.clip = n.childClip;
    }
    group.nodes.push_back(n);
    size_t self = group.nodes.size() - 1;
    // Collecting runs no game code: the child list cannot change under the walk.
    const std::vector<Transform*>& children = go->transform()->children();
    for (size_t i = 0; i < children.size(); ++i)
        Visit(children[i]->gameObject(), childState, group, scratch, false);
    if (group.nodes[self].pushesClip) group.nodes.back().popsAfter += 1;
}

// The first object from `go` up (inclusive) with a component of type T that is enabled.
template <class T>
T* InParents(GameObject* go, const std::function<bool(T*)>& accept = {}) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (T* c : t->gameObject()->template ComponentsOf<T>())
            if (c->isActiveAndEnabled() && (!accept || accept(c))) return c;
        if (auto* canvas = t->gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) break;
    }
    return nullptr;
}

// Depth-first hierarchy order (the order of a walk over the world): ancestors before their
// children, siblings and roots in their order, components of one object in their order.
size_t SiblingIndex(const Transform* t, const World& world) {
    const std::vector<Transform*>& list = t->parent() ? t->parent()->children() : world.roots();
    return static_cast<size_t>(std::find(list.begin(), list.end(), t) - list.begin());
}

int Depth(const Transform* t) {
    int depth = 0;
    for (t = t->parent(); t; t = t->parent()) ++depth;
    return depth;
}

bool HierarchyBefore(const Behaviour* a, const Behaviour* b, const World& world) {
    if (a == b) return false;
    GameObject* ga = a->gameObject();
    GameObject* gb = b->gameObject();
    if (ga == gb) {
        for (const auto& c : ga->components()) {
            if (c.get() == a) return true;
            if (c.get() == b) return false;
        }
        return false;
    }
    const Transform* ta = ga->transform();
    const Transform* tb = gb->transform();
    int da = Depth(ta), db = Depth(tb);
    for (; da > db; --da)
        if ((ta = ta->parent()) == tb) return false;  // b is above a
    for (; db > da; --db)
        if ((tb = tb->parent()) == ta) return true;  // a is above b
    while (ta->parent() != tb->parent()) {
        ta = ta->parent();
        tb = tb->parent();
    }
    return SiblingIndex(ta, world) < SiblingIndex(tb, world);
}

template <class T>
void EnlistExisting(World& world, std::vector<Behaviour*>& out) {
    for (T* c : world.FindObjectsOfType<T>())
        if (c->isActiveAndEnabled()) out.push_back(c);
}

}  // namespace

UiModule* CurrentModule() {
    Engine* e = Engine::Current();
    return e ? e->GetModule<UiModule>() : nullptr;
}

UiModule::UiModule() : _collect(std::make_unique<CollectScratch>()) {
    _drawSource = Graphics::AddDrawSource([this](DrawList& out) { Draw(out); });
    // Room for the driven components of a scene's pages (a level has a few), so a page shown
    // in play (the results page's layout group) enlists without allocating.
    constexpr size_t kDrivenRoom = 16;
    for (DrivenList& list : _driven) {
        list.live.reserve(kDrivenRoom);
        list.frame.reserve(kDrivenRoom);
    }
    // Room for the canvas trees of a scene's pages and their navigable controls, so that the
    // first arrow key or pointer of a run (which collects them) allocates nothing.
    constexpr size_t kNodeRoom = 512, kGroupRoom = 8;
    _frame.nodes.reserve(kNodeRoom);
    for (size_t i = 0; i < kGroupRoom; ++i) _collect->groups.emplace_back().nodes.reserve(kNodeRoom / 4);
    _collect->order.reserve(kGroupRoom);
    _candidates.reserve(64);
    // Components enabled before the module was installed.
    if (World* world = World::Current()) {
        EnlistExisting<LayoutGroup>(*world, _driven[static_cast<int>(Driven::Layout)].live);
        EnlistExisting<VirtualJoystick>(*world, _driven[static_cast<int>(Driven::Joystick)].live);
        EnlistExisting<Animation>(*world, _driven[static_cast<int>(Driven::Animation)].live);
        EnlistExisting<ScrollRect>(*world, _driven[static_cast<int>(Driven::Scroll)].live);
    }
}

void UiModule::Enlist(Driven kind, Behaviour* b) {
    UiModule* m = CurrentModule();
    if (!m) return;
    DrivenList& list = m->_driven[static_cast<int>(kind)];
    if (std::find(list.live.begin(), list.live.end(), b) != list.live.end()) return;
    list.live.push_back(b);
    list.added = true;
}

void UiModule::Delist(Driven kind, Behaviour* b) {
    UiModule* m = CurrentModule();
    if (!m) return;
    std::vector<Behaviour*>& live = m->_driven[static_cast<int>(kind)].live;
    live.erase(std::remove(live.begin(), live.end(), b), live.end());
}

const std::vector<Behaviour*>& UiModule::Driving(Driven kind) {
    DrivenList& list = _driven[static_cast<int>(kind)];
    // Enabling appends and objects may move in the hierarchy: put the list back in hierarchy
    // order when it is not (std::sort does not allocate; the entries are distinct). The order
    // depends only on the hierarchy and on each object's component order, so it is looked at
    // again only when one of them changed or an entry was added.
    const std::uint64_t hierarchy = Transform::HierarchyStamp(), components = GameObject::ComponentsStamp();
    World* world = World::Current();
    if (world &&
        (list.added || list.orderedAtHierarchy != hierarchy || list.orderedAtComponents != components)) {
        auto before = [world](const Behaviour* a, const Behaviour* b) {
            return HierarchyBefore(a, b, *world);
        };
        if (!std::is_sorted(list.live.begin(), list.live.end(), before))
            std::sort(list.live.begin(), list.live.end(), before);
        list.added = false;
        list.orderedAtHierarchy = hierarchy;
        list.orderedAtComponents = components;
    }
    // Passes work through a copy: what they enable or disable changes the list, not the pass
    // (what a pass disables is skipped by its isActiveAndEnabled check; what it enables is driven
    // from the next pass on).
    list.frame.assign(list.live.begin(), list.live.end());
    return list.frame;
}

UiModule::~UiModule() {
    Graphics::RemoveDrawSource(_drawSource);
}

void UiModule::SceneUnloading() {
    _down = false;
    _pressed = nullptr;
    _joystick = nullptr;
    _scrollCandidate = nullptr;
    _scrolling = nullptr;
}

const Frame& UiModule::Collect() const {
    Frame& frame = _frame;
    frame.nodes.clear();
    World* world = World::Current();
    if (!world) return frame;
    CollectScratch& scratch = *_collect;
    scratch.used = 0;
    world->ForEachObject(
        [&](GameObject* go) {
            auto* canvas = go->GetComponent<Canvas>();
            if (!canvas || !canvas->enabled() || !canvas->isRootCanvas()) return;
            Visit(go, {}, scratch.NewGroup(canvas->sortingOrder, {}), scratch, true);
        },
        false);
    // By sorting order, groups of one order in the order they were met (std::sort with the index
    // as the tie-break: stable without the buffer std::stable_sort allocates).
    scratch.order.clear();
    for (size_t i = 0; i < scratch.used; ++i) scratch.order.push_back(i);
    std::sort(scratch.order.begin(), scratch.order.end(), [&](size_t a, size_t b) {
        const int oa = scratch.groups[a].sortingOrder, ob = scratch.groups[b].sortingOrder;
        return oa != ob ? oa < ob : a < b;
    });
    for (size_t index : scratch.order) {
        Group& g = scratch.groups[index];
        if (g.nodes.empty()) continue;
        if (g.start.clipped) {
            // A sorted nested canvas inside a scroll view keeps the view's clip.
            g.nodes.front().clipped = true;
            Node opener;
            opener.go = nullptr;
            opener.pushesClip = true;
            opener.childClip = g.start.clip;
            frame.nodes.push_back(opener);
            g.nodes.back().popsAfter += 1;
        }
        frame.nodes.insert(frame.nodes.end(), g.nodes.begin(), g.nodes.end());
    }
    return frame;
}

const std::vector<GameObject*>& UiModule::RaycastAll(Vector2 p) const {
    std::vector<GameObject*>& out = _hits;
    out.clear();
    const Frame& frame = Collect();
    for (auto it = frame.nodes.rbegin(); it != frame.nodes.rend(); ++it) {
        const Node& n = *it;
        if (!n.go || !n.rt || !n.blocksRaycasts) continue;
        if (n.clipped && !n.clip.Contains(p)) continue;
        if (!n.rect.Contains(p)) continue;
        bool target = false;
        for (Graphic* g : n.go->ComponentsOf<Graphic>())
            if (g->enabled() && g->raycastTarget) target = true;
        if (auto* j = n.go->GetComponent<VirtualJoystick>(); j && j->enabled() && j->IsShown()) target = true;
        if (target) out.push_back(n.go);
    }
    return out;
}

void UiModule::RunLayout() {
    // Deepest groups first so that a group sized to its content is sized before its parent
    // places it; then once more top-down so parents' sizes reach their children.
    const std::vector<Behaviour*>& groups = Driving(Driven::Layout);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) static_cast<LayoutGroup*>(*it)->ApplyLayout();
    for (Behaviour* g : groups)
        if (g->isActiveAndEnabled()) static_cast<LayoutGroup*>(g)->ApplyLayout();
}

void UiModule::Update() {
    RunLayout();
    // The canvases are collected once in the first frame of a scene, so that the lists they are
    // gathered into have their room before play first needs them (a key that moves the focus).
    if (SceneManager::sceneLoadCount() != _collectedAtLoad) {
        _collectedAtLoad = SceneManager::sceneLoadCount();
        Collect();
    }
    HandlePointers();
    HandleKeyboard();
    for (Behaviour* j : Driving(Driven::Joystick))
        if (j->isActiveAndEnabled()) static_cast<VirtualJoystick*>(j)->Publish();
}

void UiModule::LateUpdate() {
    for (Behaviour* a : Driving(Driven::Animation))
        if (a->isActiveAndEnabled())
            static_cast<Animation*>(a)->Step(Time::deltaTime, Time::unscaledDeltaTime);
    for (Behaviour* s : Driving(Driven::Scroll))
        if (s->isActiveAndEnabled()) static_cast<ScrollRect*>(s)->StepMotion(Time::unscaledDeltaTime);
    RunLayout();
}

// ---------------------------------------------------------------------------------------------
// Pointer

void UiModule::HandlePointers() {
    // A pressed control that went away loses its press.
    if (_pressed && !_pressed->isActiveAndEnabled()) {
        _pressed->OnPointerCancel();
        _pressed = nullptr;
    }
    for (const PointerAction& a : Input::PointerActions()) {
        switch (a.kind) {
            case PointerAction::Kind::Down:
                if (a.touch) hovered = nullptr;
                PointerDown(a.screen);
                break;
            case PointerAction::Kind::Move:
                PointerMove(a.screen);
                // A mouse over a control highlights it; a finger has no hover.
                hovered = a.touch ? nullptr : ControlAt(a.screen);
                break;
            case PointerAction::Kind::Up:
                PointerUp(a.screen);
                break;
            case PointerAction::Kind::Click:
                if (!a.uiPath.empty()) {
                    ClickPath(a.uiPath);
                } else {
                    PointerDown(a.screen);
                    PointerUp(a.screen);
                }
                break;
        }
    }
}

Selectable* UiModule::ControlAt(Vector2 p) const {
    const std::vector<GameObject*>& hits = RaycastAll(p);
    if (hits.empty()) return nullptr;
    for (Transform* t = hits.front()->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        for (Selectable* c : go->ComponentsOf<Selectable>())
            if (c->isActiveAndEnabled()) return c;
        if (auto* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    return nullptr;
}

void UiModule::PointerDown(Vector2 p) {
    lastPointer = p;
    pointerKnown = true;
    if (_down) PointerUp(p);  // a lost release: finish the old press first
    _down = true;
    _downAt = p;
    _pressed = nullptr;
    _joystick = nullptr;
    _scrollCandidate = nullptr;
    _scrolling = nullptr;
    const std::vector<GameObject*>& hits = RaycastAll(p);
    if (hits.empty()) return;
    GameObject* hit = hits.front();  // the list is reused by the next raycast
    // The nearest control from the hit graphic up takes the press; the nearest scroll view
    // may take it over as a drag.
    for (Transform* t = hit->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (auto* j = go->GetComponent<VirtualJoystick>(); j && j->isActiveAndEnabled() && j->IsShown()) {
            _joystick = j;
            j->OnPointerDown(p);
            return;
        }
        Selectable* s = nullptr;
        for (Selectable* c : go->ComponentsOf<Selectable>())
            if (!s && c->isActiveAndEnabled()) s = c;
        if (s) {
            if (s->IsInteractable()) {
                _pressed = s;
                s->OnPointerDown(p);
            }
            break;
        }
        if (auto* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    if (_pressed && _pressed->WantsDrag()) return;
    _scrollCandidate = InParents<ScrollRect>(hit);
}

void UiModule::PointerMove(Vector2 p) {
    lastPointer = p;
    pointerKnown = true;
    if (!_down) return;
    if (_joystick) {
        _joystick->OnDrag(p);
        return;
    }
    if (_scrolling) {
        _scrolling->OnDrag(p);
        return;
    }
    if (_pressed && _pressed->WantsDrag()) {
        if (_pressed->IsInteractable()) _pressed->OnDrag(p);
        return;
    }
    if (_scrollCandidate && Vector2::Distance(p, _downAt) >= kDragThreshold) {
        if (_pressed) {
            _pressed->OnPointerCancel();
            _pressed = nullptr;
        }
        _scrolling = _scrollCandidate;
        _scrollCandidate = nullptr;
        _scrolling->OnBeginDrag(_downAt);
        _scrolling->OnDrag(p);
    }
}

void UiModule::PointerUp(Vector2 p) {
    lastPointer = p;
    pointerKnown = true;
    if (!_down) return;
    _down = false;
    if (_joystick) _joystick->OnPointerUp();
    if (_scrolling) _scrolling->OnEndDrag(p);
    if (Selectable* s = _pressed.Get()) {
        bool wasPressed = s->isPressed();
        s->OnPointerUp(p);
        // A click is a press released over the same control.
        if (wasPressed && s->IsInteractable()) {
            const std::vector<GameObject*>& hits = RaycastAll(p);
            if (!hits.empty() && InParents<Selectable>(hits.front()) == s) s->OnPointerClick();
        }
    }
    _pressed = nullptr;
    _joystick = nullptr;
    _scrollCandidate = nullptr;
    _scrolling = nullptr;
}

void UiModule::ClickPath(const std::string& path) {
    GameObject* go = EventSystem::FindByPath(path);
    if (!go || !go->activeInHierarchy()) {
        Log::Warning("UI click: no active object at '" + path + "'");
        return;
    }
    Selectable* s = nullptr;
    for (Selectable* c : go->ComponentsOf<Selectable>())
        if (c->isActiveAndEnabled()) s = s ? s : c;
    if (!s) {
        Log::Warning("UI click: '" + path + "' has no button, toggle or slider");
        return;
    }
    // Blocked groups stop a scripted click just as they stop a real one.
    if (!s->IsInteractable()) return;
    for (Transform* t = go->transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* cg : t->gameObject()->ComponentsOf<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            if (!cg->blocksRaycasts) return;
            if (cg->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    RectTransform* rt = s->rectTransform();
    Vector2 centre =
        rt ? Vector2{rt->WorldRect().x + rt->WorldRect().w / 2, rt->WorldRect().y + rt->WorldRect().h / 2}
           : Vector2{0, 0};
    lastPointer = centre;
    pointerKnown = true;
    s->OnPointerDown(centre);
    s->OnPointerUp(centre);
    if (s->IsInteractable()) s->OnPointerClick();
}

// ---------------------------------------------------------------------------------------------
// Keyboard and gamepad

void UiModule::HandleKeyboard() {
    GameObject* sel = selected.Get();
    Selectable* current = nullptr;
    if (sel) {
        if (sel->activeInHierarchy())
            for (Selectable* s : sel->ComponentsOf<Selectable>())
                if (s->isActiveAndEnabled() && s->IsInteractable()) current = s;
        if (!current) selected = nullptr;
    }
    // The gamepad's d-pad and left stick move the focus as the arrows do: one step each time
    // the push crosses half way, however long it is held.
    const Vector2 pad{Input::GetAxisSource("Horizontal", "gamepad"),
                      Input::GetAxisSource("Vertical", "gamepad")};
    auto pushed = [](float now, float before) {
        return now >= 0.5f && before < 0.5f ? 1.0f : now <= -0.5f && before > -0.5f ? -1.0f : 0.0f;
    };
    const Vector2 padStep{pushed(pad.x, _padLast.x), pushed(pad.y, _padLast.y)};
    _padLast = pad;
    EventSystem* es = EventSystem::current();
    if (!es) return;
    // A full-screen ad takes the keys (they close it), not the page under it.
    if (AdNetwork* ads = AdNetwork::Current(); ads && ads->IsShowingFullScreen()) return;
    Vector2 dir = padStep;
    if (Input::GetKeyDown(KeyCode::RightArrow)) dir.x += 1;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) dir.x -= 1;
    if (Input::GetKeyDown(KeyCode::UpArrow)) dir.y += 1;
    if (Input::GetKeyDown(KeyCode::DownArrow)) dir.y -= 1;
    dir = {std::clamp(dir.x, -1.0f, 1.0f), std::clamp(dir.y, -1.0f, 1.0f)};
    // Arrows move a selection, or make one with autoSelect; otherwise (the player running with
    // the arrow keys) there is nothing to look for.
    if ((dir.x != 0 || dir.y != 0) && (current || es->autoSelect)) {
        const Frame& frame = Collect();
        std::vector<Selectable*>& candidates = _candidates;
        candidates.clear();
        for (const Node& n : frame.nodes)
            if (n.go && n.rt)
                for (Selectable* s : n.go->ComponentsOf<Selectable>())
                    if (s->isActiveAndEnabled() && s->IsInteractable() && s->navigable)
                        candidates.push_back(s);
        if (!current) {
            if (es->autoSelect && !candidates.empty()) selected = candidates.front()->gameObject();
        } else if (!current->OnMove(dir)) {
            // The nearest control within 60 degrees of the direction, centre to centre, except that
            // a control sharing part of this one's column (going up or down) or row (going left or
            // right) counts as straight ahead: down from a wide slider reaches a small switch under
            // its right end.
            Rect r = current->rectTransform() ? current->rectTransform()->WorldRect() : Rect{};
            Vector2 want{dir.x, -dir.y};  // screen y grows downwards
            want = want / want.magnitude();
            Selectable* best = nullptr;
            float bestScore = 0;
            for (Selectable* s : candidates) {
                if (s == current || !s->rectTransform()) continue;
                Rect o = s->rectTransform()->WorldRect();
                Vector2 to{o.x + o.w / 2, o.y + o.h / 2};
                Vector2 from{r.x + r.w / 2, r.y + r.h / 2};
                // Controls that share part of a column (or a row) are straight along it.
                if (dir.x == 0 && o.x < r.x + r.w && r.x < o.x + o.w) to.x = from.x;
                if (dir.y == 0 && o.y < r.y + r.h && r.y < o.y + o.h) to.y = from.y;
                Vector2 d = to - from;
                float len = d.magnitude();
                if (len < 1e-3f) continue;
                float cosine = Vector2::Dot(d, want) / len;
                if (cosine < 0.5f) continue;
                float score = len / cosine;
                if (!best || score < bestScore) best = s, bestScore = score;
            }
            if (best) selected = best->gameObject();
        }
    }
    bool submit = Input::GetKeyDown(KeyCode::Return) ||
                  (es->gamepadSubmit && Input::GetKeyDown(KeyCode::JoystickButton0));
    if (submit && current && selected.Get() == current->gameObject()) current->OnSubmit();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void UiModule::ApplyTints(const Frame& frame) {
    // Only what is drawn needs its tint: the graphics of the collected canvas trees.
    for (const Node& n : frame.nodes)
        if (n.go)
            for (Graphic* g : n.go->ComponentsOf<Graphic>()) g->tint = Color::white();
    for (const Node& n : frame.nodes) {
        if (!n.go) continue;
        GameObject* go = n.go;
        for (Selectable* s : go->ComponentsOf<Selectable>()) {
            if (!s->isActiveAndEnabled()) continue;
            Graphic* g = s->targetGraphic.Get();
            if (!g) g = go->GetComponent<Graphic>();
            Color tint = s->CurrentTint();
            if (s->IsInteractable() && !s->isPressed() && (selected.Get() == go || hovered.Get() == s))
                tint = s->highlightedColor;
            if (g) g->tint = Multiply(g->tint, tint);
            if (auto* t = GameObject::As<Toggle>(s); t && t->graphic && !t->isOn) t->graphic->tint.a = 0;
        }
    }
}

std::shared_ptr<Font> UiModule::FallbackFont(const std::string& path) {
    auto& f = _fonts[path];
    if (!f) {
        f = std::make_shared<Font>();
        f->path = path;
    }
    return f;
}

namespace {

std::shared_ptr<Sprite> SpriteOf(Asset<Sprite>& a) {
    if (!a.ptr && !a.path.empty() && Assets::HasLoader<Sprite>()) a.ptr = Assets::Load<Sprite>(a.path);
    return a.ptr;
}

void DrawSprite(DrawList& out, int& order, const std::shared_ptr<Sprite>& sprite, Rect dst, Color color,
                float rotation, bool preserveAspect, float fill, int fillMethod) {
    DrawCommand c;
    c.layer = 100;
    c.order = order++;
    c.color = color;
    c.rotation = rotation;
    c.fill = fill;
    c.fillMethod = fillMethod;
    if (sprite && sprite->texture) {
        c.kind = DrawCommand::Kind::Texture;
        c.texture = sprite->texture;
        c.src = sprite->rect;
        if (preserveAspect && sprite->rect.w > 0 && sprite->rect.h > 0 && dst.w > 0 && dst.h > 0) {
            float s = std::min(dst.w / sprite->rect.w, dst.h / sprite->rect.h);
            float w = sprite->rect.w * s, h = sprite->rect.h * s;
            dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
        }
    } else {
        c.kind = DrawCommand::Kind::Rect;
    }
    c.dst = dst;
    out.Add(std::move(c));
}

}  // namespace

void UiModule::DrawFocus(DrawList& out, int& order, const Node& n) const {
    // A frame around the control that Return (or the gamepad's south button) presses, so that
    // keyboard and gamepad players see where they are on every kind of control: a slider or a
    // toggle shows its highlight tint on its handle only, a dark box hardly at all.
    const EventSystem* es = EventSystem::current();
    if (!es || es->focusColor.a <= 0) return;
    bool focusable = false;
    for (Selectable* s : n.go->ComponentsOf<Selectable>())
        if (s->isActiveAndEnabled() && s->IsInteractable() && s->navigable) focusable = true;
    if (!focusable) return;
    constexpr float kGap = 6, kWidth = 5;
    const Rect r{n.rect.x - kGap, n.rect.y - kGap, n.rect.w + 2 * kGap, n.rect.h + 2 * kGap};
    Color color = es->focusColor;
    color.a *= n.alpha;
    const Rect sides[] = {{r.x, r.y, r.w, kWidth},
                          {r.x, r.y + r.h - kWidth, r.w, kWidth},
                          {r.x, r.y + kWidth, kWidth, r.h - 2 * kWidth},
                          {r.x + r.w - kWidth, r.y + kWidth, kWidth, r.h - 2 * kWidth}};
    for (const Rect& side : sides) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Rect;
        c.layer = 100;
        c.order = order++;
        c.color = color;
        c.dst = side;
        out.Add(std::move(c));
    }
}

void UiModule::Draw(DrawList& out) {
    const Frame& frame = Collect();
    ApplyTints(frame);
    int order = 0;
    for (const Node& n : frame.nodes) {
        if (n.go && n.rt && n.alpha > 0) {
            for (Graphic* g : n.go->ComponentsOf<Graphic>()) {
                if (!g->enabled()) continue;
                Color color = Multiply(g->color, g->tint);
                color.a *= n.alpha;
                if (color.a <= 0) continue;
                if (auto* img = GameObject::As<Image>(g)) {
                    bool filled = img->type == Image::Type::Filled;
                    float fill = filled ? Mathf::Clamp01(img->fillAmount) : 1.0f;
                    if (filled && fill <= 0) continue;
                    DrawSprite(out, order, SpriteOf(img->sprite), n.rect, color, n.rotation,
                               img->preserveAspect, fill, filled ? static_cast<int>(img->fillMethod) : 0);
                } else if (auto* text = GameObject::As<Text>(g)) {
                    if (text->text.empty()) continue;
                    if (!text->font.ptr) {
                        std::string path = text->font.path.empty() ? Text::kDefaultFont : text->font.path;
                        if (Assets::HasLoader<Font>()) text->font.ptr = Assets::Load<Font>(path);
                        if (!text->font.ptr) text->font.ptr = FallbackFont(path);
                    }
                    DrawCommand c;
                    c.kind = DrawCommand::Kind::Text;
                    c.layer = 100;
                    c.order = order++;
                    c.dst = n.rect;
                    c.rotation = n.rotation;
                    c.color = color;
                    c.font = text->font.ptr;
                    c.fontSize = std::max(1, static_cast<int>(std::lround(text->fontSize * n.fontScale)));
                    c.text = text->text;
                    c.align = text->alignment;
                    out.Add(std::move(c));
                }
            }
            if (auto* j = n.go->GetComponent<VirtualJoystick>();
                j && j->isActiveAndEnabled() && j->IsShown()) {
                Color color = j->color;
                color.a *= n.alpha;
                float side = std::min(n.rect.w, n.rect.h);
                Vector2 centre{n.rect.x + n.rect.w / 2, n.rect.y + n.rect.h / 2};
                DrawSprite(out, order, SpriteOf(j->baseSprite),
                           {centre.x - side / 2, centre.y - side / 2, side, side}, color, 0, true, 1, 0);
                float knob = j->knobSize > 0 ? j->knobSize : side * 0.4f;
                Vector2 k = centre + j->knobOffset();
                DrawSprite(out, order, SpriteOf(j->knobSprite), {k.x - knob / 2, k.y - knob / 2, knob, knob},
                           color, 0, true, 1, 0);
            }
            if (n.go == selected.Get()) DrawFocus(out, order, n);
        }
        if (n.pushesClip) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::ClipPush;
            c.layer = 100;
            c.order = order++;
            c.dst = n.childClip;
            out.Add(std::move(c));
        }
        for (int i = 0; i < n.popsAfter; ++i) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::ClipPop;
            c.layer = 100;
            c.order = order++;
            out.Add(std::move(c));
        }
    }
}

}  // namespace engine::ui
