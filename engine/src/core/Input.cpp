/*
 * Keeps the keys, axes and pointer actions in one shared InputState with two sides. Setters write
 * to the pending side at any moment, and BeginFrame publishes it, so queries give the same answer
 * throughout a frame. Fixed steps have press and release flags of their own, which gather over
 * frames until EndFixedStep clears them. Key changes, clicks on named objects and axis changes
 * from certain sources also go to RunJournal as they arrive.
 */
#include "engine/Input.hpp"

#include <bit>
#include <cstdint>
#include <map>

#include "engine/RunJournal.hpp"
#include "engine/Time.hpp"

namespace engine {
namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);
struct InputState {
    // pendingHeld is the latest known position of a key. The other two note that a press or
    // release happened since the last BeginFrame, which the position alone would lose for a quick
    // tap.
    std::array<bool, kKeys> pendingHeld{}, pendingPressed{}, pendingReleased{};
    std::array<bool, kKeys> held{}, down{}, up{};
    // Presses and releases of the frames since the last fixed step: the next step sees them,
    // whether the frames in between ran no step or the press came and went within one frame.
    std::array<bool, kKeys> stepDown{}, stepUp{};
    // Axis name, then source name, then value. Each source has its own entry, so one falling to 0
    // does not wipe out what another is giving.
    std::map<std::string, std::map<std::string, float>> pendingAxes, axes;
    bool axesChanged = false;  // pendingAxes written since the last frame began
    std::vector<PointerAction> pendingPointers, pointers;
    bool touchSeen = false;
    std::uint64_t pointerPresses = 0;
};
InputState& S() {
    static InputState s;
    return s;
}
// None and numbers out of range all become 0, which is a valid index, so the arrays can be read
// without a further check. Setters and queries treat 0 as no key.
int Idx(KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeys ? i : 0;
}
// A name's place is its KeyCode number, so the order must follow the enum. A KeyCode without a
// name would leave a null pointer here, which KeyFromName would then compare. Saved key bindings
// use these spellings, so a renamed entry no longer matches them.
const char* const kNames[kKeys] = {"None",
                                   "LeftArrow",
                                   "RightArrow",
                                   "UpArrow",
                                   "DownArrow",
                                   "A",
                                   "D",
                                   "S",
                                   "W",
                                   "Space",
                                   "Escape",
                                   "Return",
                                   "P",
                                   "R",
                                   "M",
                                   "F3",
                                   "F11",
                                   "F12",
                                   "JoystickButton0",
                                   "JoystickButton7",
                                   "B",
                                   "C",
                                   "E",
                                   "F",
                                   "G",
                                   "H",
                                   "I",
                                   "J",
                                   "K",
                                   "L",
                                   "N",
                                   "O",
                                   "Q",
                                   "T",
                                   "U",
                                   "V",
                                   "X",
                                   "Y",
                                   "Z",
                                   "Alpha0",
                                   "Alpha1",
                                   "Alpha2",
                                   "Alpha3",
                                   "Alpha4",
                                   "Alpha5",
                                   "Alpha6",
                                   "Alpha7",
                                   "Alpha8",
                                   "Alpha9",
                                   "Tab",
                                   "Backspace",
                                   "LeftShift",
                                   "RightShift",
                                   "LeftControl",
                                   "RightControl",
                                   "LeftAlt",
                                   "RightAlt",
                                   "JoystickButton1",
                                   "F9"};
}  // namespace

const char* KeyName(KeyCode key) {
    return kNames[Idx(key)];
}

// Exact, case-sensitive match. "None" and an unknown name both give None, so a caller who must
// tell them apart has to look at the text first.
KeyCode KeyFromName(const std::string& name) {
    for (int i = 1; i < kKeys; ++i)
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

bool Input::GetKey(KeyCode key) {
    const int i = Idx(key);
    if (!i) return false;
    // A tap may be over before any step runs. Its stepDown flag makes the key count as held for
    // the next step.
    return S().held[i] || (Time::inFixedTimeStep && S().stepDown[i]);
}
bool Input::GetKeyDown(KeyCode key) {
    const int i = Idx(key);
    // When one frame runs several fixed steps, the first alone sees the press, because
    // EndFixedStep clears the flag after it.
    return i && (Time::inFixedTimeStep ? S().stepDown[i] : S().down[i]);
}
bool Input::GetKeyUp(KeyCode key) {
    const int i = Idx(key);
    return i && (Time::inFixedTimeStep ? S().stepUp[i] : S().up[i]);
}

// Looks at this frame's presses even when called inside a fixed step.
bool Input::anyKeyDown() {
    for (bool d : S().down)
        if (d) return true;
    return false;
}

float Input::GetAxisRaw(const std::string& axis) {
    InputState& s = S();
    float v = 0;
    auto key = [&](KeyCode k) { return s.held[Idx(k)] ? 1.0f : 0.0f; };
    if (axis == "Horizontal") {
        // Two keys for the same side count once, and opposite sides cancel: RightArrow and D
        // together give 1, and adding A gives 1 - 1 = 0.
        v = std::min(1.0f, key(KeyCode::RightArrow) + key(KeyCode::D)) -
            std::min(1.0f, key(KeyCode::LeftArrow) + key(KeyCode::A));
    } else if (axis == "Vertical") {
        v = std::min(1.0f, key(KeyCode::UpArrow) + key(KeyCode::W)) -
            std::min(1.0f, key(KeyCode::DownArrow) + key(KeyCode::S));
    }
    // Sources add to the keys and to one another before the clamp, so a held key (1) and a stick
    // at 0.5 make 1.5 and return 1. An axis that nobody has written gives 0 here.
    if (auto it = s.axes.find(axis); it != s.axes.end())
        for (auto& [source, value] : it->second) v += value;
    return std::max(-1.0f, std::min(1.0f, v));
}

float Input::GetAxisSource(const std::string& axis, const std::string& source) {
    InputState& s = S();
    // Looked up with find, because operator[] would add an entry for each name merely asked about.
    auto it = s.axes.find(axis);
    if (it == s.axes.end()) return 0;
    auto value = it->second.find(source);
    return value == it->second.end() ? 0.0f : value->second;
}

// When several keys went down in the same frame, the lowest KeyCode number wins.
KeyCode Input::FirstKeyDown() {
    InputState& s = S();
    for (int i = 1; i < kKeys; ++i)
        if (s.down[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

void Input::SetKey(KeyCode key, bool down) {
    int i = Idx(key);
    if (!i) return;
    InputState& s = S();
    // Compared with the pending position, so a key reported down again while held makes no second
    // press and no second journal entry. A press and release between two frames sets both flags.
    if (down && !s.pendingHeld[i]) s.pendingPressed[i] = true;
    if (!down && s.pendingHeld[i]) s.pendingReleased[i] = true;
    if (s.pendingHeld[i] != down) RunJournal::RecordKey(key, down);
    s.pendingHeld[i] = down;
}

void Input::SetAxisSource(const std::string& axis, const std::string& source, float value) {
    // Must come before the clamp: comparisons with NaN are false, so the clamp would turn it into
    // 1, a full push.
    if (!std::isfinite(value)) value = 0;
    value = std::max(-1.0f, std::min(1.0f, value));
    InputState& s = S();
    // A source that writes what it wrote before (a joystick at rest, every frame) changes
    // nothing, so the next frame has nothing to copy. Compared bit for bit (-0 is not 0).
    auto [it, made] = s.pendingAxes[axis].try_emplace(source, value);
    if (!made && std::bit_cast<std::uint32_t>(it->second) == std::bit_cast<std::uint32_t>(value)) return;
    it->second = value;
    s.axesChanged = true;
    // Reached for changed values only, so a steady axis adds nothing to the journal.
    if (source == "script" || source == "gamepad") RunJournal::RecordAxis(axis, value);
}

void Input::QueuePointer(PointerAction action) {
    if (action.touch) S().touchSeen = true;
    // A press on the screen, not a script's click on a named object.
    if (action.kind == PointerAction::Kind::Down ||
        (action.kind == PointerAction::Kind::Click && action.uiPath.empty()))
        ++S().pointerPresses;
    if (action.kind == PointerAction::Kind::Click && !action.uiPath.empty())
        RunJournal::RecordClick(action.uiPath);
    // Comes last because the move may empty the action's uiPath, which the tests above read.
    S().pendingPointers.push_back(std::move(action));
}
bool Input::TouchSeen() {
    return S().touchSeen;
}
std::uint64_t Input::PointerPresses() {
    return S().pointerPresses;
}
const std::vector<PointerAction>& Input::PointerActions() {
    return S().pointers;
}

// Removes the actions for which `taken` returns true, so later readers in the same frame no longer
// find them.
void Input::TakePointerActions(const std::function<bool(const PointerAction&)>& taken) {
    auto& list = S().pointers;
    std::erase_if(list, taken);
}

void Input::BeginFrame() {
    InputState& s = S();
    // A tap that went down and up between two frames still reads as down for one frame. The
    // flags are worked on as bytes (0 or 1), which lets the compiler do all keys at once.
    static_assert(sizeof(bool) == 1);
    auto bytes = [](std::array<bool, kKeys>& a) { return reinterpret_cast<unsigned char*>(a.data()); };
    unsigned char* down = bytes(s.down);
    unsigned char* up = bytes(s.up);
    unsigned char* held = bytes(s.held);
    unsigned char* pressed = bytes(s.pendingPressed);
    unsigned char* released = bytes(s.pendingReleased);
    unsigned char* pendingHeld = bytes(s.pendingHeld);
    unsigned char* stepDown = bytes(s.stepDown);
    unsigned char* stepUp = bytes(s.stepUp);
    for (int i = 0; i < kKeys; ++i) {
        down[i] = pressed[i];
        up[i] = released[i];
        // A tap has pendingHeld 0 and pressed 1, so it is held for this frame and released in the
        // next.
        held[i] = static_cast<unsigned char>(pendingHeld[i] | pressed[i]);
        // Added to the old flag instead of replacing it, so a press stays until a step has run,
        // however many frames that takes.
        stepDown[i] = static_cast<unsigned char>(stepDown[i] | pressed[i]);
        stepUp[i] = static_cast<unsigned char>(stepUp[i] | released[i]);
    }
    // Without this, one press would read as a new one in each later frame.
    s.pendingPressed.fill(false);
    s.pendingReleased.fill(false);
    // Copied value by value, when a source has written since the last frame: sources are only
    // ever added, so after the first frames this touches existing entries and allocates nothing.
    if (s.axesChanged) {
        s.axesChanged = false;
        for (const auto& [axis, sources] : s.pendingAxes) {
            auto& into = s.axes[axis];
            for (const auto& [source, value] : sources) into[source] = value;
        }
    }
    // Actions left from the last frame are dropped. The swap hands the emptied vector to the
    // pending side, so its storage is used again.
    s.pointers.clear();
    s.pointers.swap(s.pendingPointers);
}

void Input::EndFixedStep() {
    InputState& s = S();
    s.stepDown.fill(false);
    s.stepUp.fill(false);
}

// Also forgets axis sources, touchSeen and the press count. Keys that were held become up without
// a release being reported.
void Input::Reset() {
    S() = InputState{};
}

}  // namespace engine
