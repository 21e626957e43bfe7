#pragma once
// The UI module: lays out, routes pointer and keyboard input, advances clip players, moves
// scroll views and joysticks, and draws every canvas on the UI layer.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.hpp"
#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace engine {

class Behaviour;
class GameObject;
class Graphic;
class RectTransform;
class ScrollRect;
class Selectable;
class VirtualJoystick;

namespace ui {

/// One object of a canvas tree, in drawing order, with what it inherited from above.
struct Node {
    GameObject* go = nullptr;
    RectTransform* rt = nullptr;
    Rect rect;           // screen
    float rotation = 0;  // clockwise on screen
    float fontScale = 1;
    float alpha = 1;  // product of the canvas groups above
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;                // what this node is clipped to (when clipped)
    bool pushesClip = false;  // its children are clipped to childClip
    Rect childClip;
    int popsAfter = 0;  // clip levels that end after this node
};

/// The canvas trees of one frame, flattened in drawing order (bottom first).
struct Frame {
    std::vector<Node> nodes;
};

struct CollectScratch;

/// The kinds of component the module drives every frame.
enum class Driven { Layout, Joystick, Animation, Scroll, Count };

class UiModule final : public EngineModule {
public:
    UiModule();
    ~UiModule() override;

    void Update() override;
    void LateUpdate() override;
    void SceneUnloading() override;

    /// Flattens every active root canvas (sorted by sortingOrder) into draw order. The frame is
    /// the module's own, valid until the next call.
    const Frame& Collect() const;
    /// Topmost first; the module's own list, valid until the next call.
    const std::vector<GameObject*>& RaycastAll(Vector2 screen) const;
    void Draw(DrawList& out);

    Ref<GameObject> selected;
    /// The control under the mouse (not a finger), shown highlighted while it can be pressed.
    Ref<Selectable> hovered;
    Vector2 lastPointer{-1, -1};
    bool pointerKnown = false;

    /// The font shared by every Text naming `path` when no font loader is installed.
    std::shared_ptr<Font> FallbackFont(const std::string& path);

    /// Driven components enlist from OnEnable and leave from OnDisable (through the current
    /// engine's module), so that the module finds them without walking the hierarchy.
    static void Enlist(Driven kind, Behaviour* b);
    static void Delist(Driven kind, Behaviour* b);

private:
    int _collectedAtLoad = -1;  // the scene load after which the canvases were first collected
    struct DrivenList {
        std::vector<Behaviour*> live;   // enabled on active objects, kept in hierarchy order
        std::vector<Behaviour*> frame;  // what one pass works through (reused)
        // The hierarchy and component stamps `live` was last found in order at; an entry
        // added since makes it look again.
        std::uint64_t orderedAtHierarchy = 0, orderedAtComponents = 0;
        bool added = true;
    };
    /// The enlisted components of `kind` in hierarchy order, as they stand now.
    const std::vector<Behaviour*>& Driving(Driven kind);

    void RunLayout();
    void HandlePointers();
    void HandleKeyboard();
    /// The focus frame around node `n` (the selected control).
    void DrawFocus(DrawList& out, int& order, const Node& n) const;
    void ApplyTints(const Frame& frame);
    void PointerDown(Vector2 p);
    void PointerMove(Vector2 p);
    void PointerUp(Vector2 p);
    void ClickPath(const std::string& path);
    /// The nearest control above the topmost hit at `p`, or null.
    Selectable* ControlAt(Vector2 p) const;

    int _drawSource = 0;
    // The one pointer's press.
    bool _down = false;
    Vector2 _downAt;
    Ref<Selectable> _pressed;
    Ref<VirtualJoystick> _joystick;
    Ref<ScrollRect> _scrollCandidate;
    Ref<ScrollRect> _scrolling;
    // The gamepad's push on the axes last frame (focus moves when a push crosses half way).
    Vector2 _padLast{0, 0};
    std::unordered_map<std::string, std::shared_ptr<Font>> _fonts;
    DrivenList _driven[static_cast<int>(Driven::Count)];
    // Reused from frame to frame.
    mutable Frame _frame;
    mutable std::unique_ptr<CollectScratch> _collect;
    mutable std::vector<GameObject*> _hits;
    std::vector<Selectable*> _candidates;
};

/// The UI module of the current engine, or null.
UiModule* CurrentModule();

/// Multiplies two colours component by component.
inline Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// Screen-pixel distance a press must move before a scroll view takes it over.
constexpr float kDragThreshold = 10;

}  // namespace ui
}  // namespace engine
