/*
 * Plays named clips on a game object by keeping one state per clip, made of a time position and an
 * enabled flag. The states are built from the clips list on first use, and lookups by name go
 * through Find, which makes sure of that. Play, Stop and the setters only change states; Step
 * moves the enabled ones forward and has Sample write their values to the object. While enabled,
 * the component is enlisted with the UI module as a driven animation.
 */
#include "engine/Animation.hpp"

#include <algorithm>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "platform/ui/UiModule.hpp"

namespace engine {

void Animation::BuildStates() {
    // AddClip comes back here through Find, and the flag makes that nested call return at once.
    if (_built) return;
    _built = true;
    for (const AnimationClipEntry& e : clips)
        if (e.clip) AddClip(e.clip);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c) {
    if (!c) return;
    _built = true;
    // A clip with a known name replaces the old one in place, so its position and enabled flag
    // carry over. A null clip never gets this far, which lets Find read clip->name unchecked.
    if (State* s = Find(c->name)) {
        s->clip = std::move(c);
        return;
    }
    _states.push_back({std::move(c), 0, false});
}

void Animation::Awake() {
    BuildStates();
}

void Animation::OnEnable() {
    ui::UiModule::Enlist(ui::Driven::Animation, this);
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnDisable() {
    ui::UiModule::Delist(ui::Driven::Animation, this);
}

Animation::State* Animation::Find(const std::string& name) {
    // The returned pointer leads into _states, so do not keep it across a call that may add a
    // clip.
    BuildStates();
    for (State& s : _states)
        if (s.clip->name == name) return &s;
    return nullptr;
}

const Animation::State* Animation::Find(const std::string& name) const {
    return const_cast<Animation*>(this)->Find(name);
}

bool Animation::Play(const std::string& name) {
    // The lookup comes before anything is switched off, so an unknown name leaves the running
    // clips as they are.
    State* s = Find(name);
    if (!s) {
        Log::Warning("Animation on '" + (gameObject() ? gameObject()->transform()->Path() : std::string()) +
                     "': no clip named '" + name + "'");
        return false;
    }
    // Play leaves exactly one clip enabled; SetClipEnabled is the way to run several together.
    for (State& o : _states) o.enabled = false;
    s->position = 0;
    s->enabled = true;
    return true;
}

void Animation::Stop() {
    // Positions are kept, so enabling a clip again through SetClipEnabled resumes it, while Play
    // starts from 0.
    for (State& s : _states) s.enabled = false;
}

void Animation::Stop(const std::string& name) {
    if (State* s = Find(name)) s->enabled = false;
}

bool Animation::Has(const std::string& name) const {
    return Find(name) != nullptr;
}

float Animation::Length(const std::string& name) const {
    const State* s = Find(name);
    return s ? s->clip->length : 0;
}

float Animation::Position(const std::string& name) const {
    const State* s = Find(name);
    return s ? s->position : 0;
}

void Animation::SetPosition(const std::string& name, float seconds) {
    // NaN and infinity become 0, and so does a negative time. There is no upper limit here: Step
    // and SampleAt hold the time to the clip's length.
    if (State* s = Find(name)) s->position = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

bool Animation::IsClipEnabled(const std::string& name) const {
    const State* s = Find(name);
    return s && s->enabled;
}

void Animation::SetClipEnabled(const std::string& name, bool value) {
    if (State* s = Find(name)) s->enabled = value;
}

void Animation::Sample() {
    BuildStates();
    // States are applied in list order without blending, so where two enabled clips drive the same
    // value the later one wins.
    for (const State& s : _states)
        if (s.enabled) s.clip->SampleAt(gameObject(), s.position);
}

bool Animation::IsPlaying() const {
    const_cast<Animation*>(this)->BuildStates();
    return std::any_of(_states.begin(), _states.end(), [](const State& s) { return s.enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
    return IsClipEnabled(name);
}

void Animation::Step(float gameDt, float realDt) {
    BuildStates();
    float dt = unscaledTime ? realDt : gameDt;
    bool any = false;
    for (State& s : _states) {
        if (!s.enabled) continue;
        any = true;
        // With length 1, position 0.95 and a step of 0.1, the position becomes 1.0 and not 1.05.
        s.position = std::min(s.position + dt, s.clip->length);
    }
    if (!any) return;
    // Must run before the loop that switches clips off, because Sample skips disabled states and
    // the end pose would be lost.
    Sample();
    // A clip that reached its end has been applied there and stops.
    for (State& s : _states)
        if (s.enabled && s.position >= s.clip->length) s.enabled = false;
}

}  // namespace engine
