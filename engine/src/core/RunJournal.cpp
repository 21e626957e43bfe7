/*
 * Keeps an in-memory journal of one run, so that it can be replayed later: input events, frame
 * lengths, and the preferences and random state its scene started with. SceneStarting takes the
 * snapshot and BeginRun adopts it, so the first must come before the second. Until BeginRun,
 * events and frames are dropped. Everything lives in the one JournalState, and a full event or
 * frame list marks the run incomplete instead of growing.
 */
#include "engine/RunJournal.hpp"

#include "engine/Json.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"

namespace engine {
namespace {
struct JournalState {
    bool hasRun = false;
    bool complete = true;
    double start = 0;  // realtimeSinceStartup at the run's first frame
    std::array<std::uint32_t, 4> random{};
    // What SceneStarting saw, taken over by BeginRun.
    double sceneStart = 0;
    std::array<std::uint32_t, 4> sceneRandom{};
    std::vector<std::pair<std::string, std::string>> prefs, scenePrefs;
    std::vector<InputEvent> events;
    std::vector<FrameSpan> frames;
};

/// A key or value a replay line can carry: printable, no line break, not too long.
bool FitsReplayLine(const std::string& text, std::size_t max) {
    if (text.size() > max) return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

void SnapshotPrefs(std::vector<std::pair<std::string, std::string>>& out) {
    out.clear();
    const Json stored = PlayerPrefs::ToJson();
    for (const auto& [key, value] : stored.items()) {
        if (out.size() >= 1000) break;
        // In KEY=TYPE:VALUE text a key holding '=' could not be told from its value.
        if (!FitsReplayLine(key, 256) || key.find('=') != std::string::npos) continue;
        // The prefixes are those ApplyRunnerPref parses. A value of another kind, such as a
        // boolean, is left out.
        std::string typed;
        if (value.is_number_integer())
            typed = "int:" + std::to_string(value.get<long long>());
        else if (value.is_number_float())
            typed = "float:" + Json(value.get<float>()).dump();
        else if (value.is_string() && FitsReplayLine(value.get<std::string>(), 1024))
            typed = "string:" + value.get<std::string>();
        else
            continue;
        out.emplace_back(key, std::move(typed));
    }
}
JournalState& Journal() {
    static JournalState s;
    return s;
}
bool JournalSkipsKey(KeyCode key) {
    return key == KeyCode::F3 || key == KeyCode::F9 || key == KeyCode::F11 || key == KeyCode::F12;
}
void AddToJournal(InputEvent e) {
    JournalState& s = Journal();
    if (!s.hasRun) return;
    // Later events are dropped but the run goes on; IsComplete then tells that the journal no
    // longer covers all of it.
    if (s.events.size() >= RunJournal::kMaxEvents) {
        s.complete = false;
        return;
    }
    // A change lands in the frame that starts now. It is stamped a quarter of a frame early, so
    // that however the time is rounded when written, a replay applies it to that frame.
    e.time = Time::realtimeSinceStartup - s.start - 0.25 * Time::unscaledDeltaTime;
    // An event in the run's first frame would otherwise get a negative stamp, since the quarter
    // frame is taken from about 0.
    if (e.time < 0) e.time = 0;
    s.events.push_back(std::move(e));
}
}  // namespace

void RunJournal::SceneStarting() {
    JournalState& s = Journal();
    s.sceneStart = Time::realtimeSinceStartup;
    s.sceneRandom = Random::GetState();
    SnapshotPrefs(s.scenePrefs);
}

void RunJournal::BeginRun() {
    JournalState& s = Journal();
    s.hasRun = true;
    s.complete = true;
    // Time counts from SceneStarting, not from this call, to match the random state and
    // preferences taken then.
    s.start = s.sceneStart;
    s.random = s.sceneRandom;
    s.prefs = s.scenePrefs;
    s.events.clear();
    s.frames.clear();
    // Reserved once: a run of ordinary length records without allocating.
    s.events.reserve(4096);
    s.frames.reserve(16384);
    // A key already held sends no new press, so a replay would start with it up unless a Down is
    // written here.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (!JournalSkipsKey(key) && Input::GetKey(key)) RecordKey(key, true);
    }
}

bool RunJournal::HasRun() {
    return Journal().hasRun;
}
bool RunJournal::IsComplete() {
    return Journal().complete;
}

void RunJournal::RecordKey(KeyCode key, bool down) {
    if (JournalSkipsKey(key)) return;
    InputEvent e;
    e.kind = down ? InputEvent::Kind::Down : InputEvent::Kind::Up;
    e.key = key;
    AddToJournal(std::move(e));
}

void RunJournal::RecordAxis(const std::string& axis, float value) {
    InputEvent e;
    e.kind = InputEvent::Kind::Axis;
    e.text = axis;
    e.value = value;
    AddToJournal(std::move(e));
}

void RunJournal::RecordClick(const std::string& uiPath) {
    InputEvent e;
    e.kind = InputEvent::Kind::Click;
    e.text = uiPath;
    AddToJournal(std::move(e));
}

void RunJournal::Frame(float realSeconds) {
    JournalState& s = Journal();
    if (!s.hasRun) return;
    // Equal lengths share one span: 600 frames of the same length are one entry with count 600.
    // The comparison is exact, so a replay gets the very lengths that were recorded.
    if (!s.frames.empty() && s.frames.back().seconds == realSeconds && s.frames.back().count < UINT32_MAX) {
        ++s.frames.back().count;
        return;
    }
    if (s.frames.size() >= kMaxFrameSpans) {
        s.complete = false;
        return;
    }
    s.frames.push_back({realSeconds, 1});
}

const std::vector<InputEvent>& RunJournal::Events() {
    return Journal().events;
}
const std::vector<FrameSpan>& RunJournal::Frames() {
    return Journal().frames;
}
const std::vector<std::pair<std::string, std::string>>& RunJournal::Prefs() {
    return Journal().prefs;
}
std::array<std::uint32_t, 4> RunJournal::RandomState() {
    return Journal().random;
}
double RunJournal::RunSeconds() {
    const JournalState& s = Journal();
    return s.hasRun ? Time::realtimeSinceStartup - s.start : 0;
}

// Leaves the SceneStarting snapshot in place, so a later BeginRun can still start from it.
void RunJournal::Reset() {
    JournalState& s = Journal();
    s.hasRun = false;
    s.complete = true;
    s.events.clear();
    s.frames.clear();
}

}  // namespace engine
