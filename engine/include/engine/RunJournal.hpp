#pragma once
/// What the player did since the current run began, kept so that the run can be saved as a replay
/// file and played again exactly: every key and axis change and every scripted click that reached
/// Input, stamped with real seconds since the run's first frame, the length of every frame, and the
/// random generator's state where the run began.
///
/// The engine calls SceneStarting as each scene becomes active and Frame at the start of every
/// frame; Input reports its changes. The game calls BeginRun when the scene that just started is
/// the beginning of a run (a fresh attempt at a level); until the next BeginRun the journal keeps
/// growing, across scene loads (a revive that reloads the level continues the same run).
/// Main thread only. Recording allocates only when a run outgrows what BeginRun reserved.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/InputScript.hpp"

namespace engine {

/// A stretch of frames of one length (frame lengths are kept run-length encoded).
struct FrameSpan {
    float seconds = 0;
    std::uint32_t count = 0;
};

class RunJournal final {
public:
    /// Events kept per run; a run with more stops recording (IsComplete turns false).
    static constexpr std::size_t kMaxEvents = 200000;
    /// Frame-length stretches kept per run (a window's frames differ; a headless run's are one).
    static constexpr std::size_t kMaxFrameSpans = 1000000;

    /// The scene about to wake up may begin a run: remembers the random state and the time.
    static void SceneStarting();
    /// The scene that just started begins a new run: forgets the old one and starts recording
    /// from its state. Keys held at that moment are recorded as pressed at time 0.
    static void BeginRun();
    /// True once BeginRun was called (since the last Reset).
    static bool HasRun();
    /// False when the run outgrew the limits above and lost events.
    static bool IsComplete();

    /// Input reports a change (the window's own keys F3, F9, F11 and F12 are left out).
    static void RecordKey(KeyCode key, bool down);
    static void RecordAxis(const std::string& axis, float value);
    static void RecordClick(const std::string& uiPath);
    /// The engine reports the real length of the frame that starts now.
    static void Frame(float realSeconds);

    /// The run's events, in time order (times in real seconds since its first frame).
    static const std::vector<InputEvent>& Events();
    /// The run's frame lengths, in order.
    static const std::vector<FrameSpan>& Frames();
    /// The random generator's state where the run's scene started.
    static std::array<std::uint32_t, 4> RandomState();
    /// The stored preferences where the run's scene started, as `--pref` takes them (KEY, "int:3"):
    /// what the level read (hearts, key bindings, the game's options). Keys and values that a
    /// replay file cannot hold on one line are left out.
    static const std::vector<std::pair<std::string, std::string>>& Prefs();
    /// Real seconds since the run's first frame.
    static double RunSeconds();

    /// No run (tests and the runner start clean).
    static void Reset();
};

}  // namespace engine
