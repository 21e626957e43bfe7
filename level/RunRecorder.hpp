#pragma once
/// The run at a level, timed and kept: the best time per level, the best run's ghost and the
/// replay files a player saves or sends.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/DrawList.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Objects.hpp"

namespace starlock {

class LevelManager;

/// Times the run from the end of the vortex intro to the door (game seconds; pauses and deaths
/// stop the clock), records the player's path, and on a win keeps the best time per level
/// ("BestTime<n>") with that run's replay and path ("ghosts/<level>.replay" and ".path" in the
/// data folder). When the level is played again the best run's ghost, a translucent copy of the
/// player, follows its path: it is only drawn, never part of the level (no object, no contact,
/// no sound, no event, no save). F9 or the pages' button (SaveReplay) saves the run so far as
/// "replays/<level>-<date>-<time>.replay". A fresh attempt starts a new run; a revive continues it.
/// While an assist is on the best time and the ghost are left as they were.
class RunRecorder final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RunRecorder>& f) {
        f("ghostAlpha", &RunRecorder::ghostAlpha).Range(0, 1);
        f("ghostColor", &RunRecorder::ghostColor);
        f("otherBuildColor", &RunRecorder::otherBuildColor);
        f("ghostOrder", &RunRecorder::ghostOrder).Range(-1000, 1000);
        f.Method("SaveReplay", &RunRecorder::SaveReplay);
    }

    /// Opacity of the ghost, 0 (unseen) to 1 (as solid as the player).
    float ghostAlpha = 0.45f;
    /// Tint of a ghost saved by this build (multiplies the player's picture).
    engine::Color ghostColor{0.7f, 0.9f, 1.0f, 1.0f};
    /// Tint of a ghost saved by another version of the game; it is also labelled "other build".
    engine::Color otherBuildColor{1.0f, 0.75f, 0.45f, 1.0f};
    /// Drawing order of the ghost among the level's pictures (the player draws at 10: below it).
    int ghostOrder = 9;

    /// What the last won run came to, for the victory page.
    struct Result {
        bool won = false;
        /// Milliseconds of the run (end of the intro to the door).
        int timeMs = 0;
        /// The level's best time after this run, in milliseconds (0: none).
        int bestMs = 0;
        /// This run set the best time.
        bool newBest = false;
        /// An assist was on at some point of the run: the best time was left alone.
        bool assisted = false;
    };
    static const Result& LastResult();

    /// The recorder of the level being played, or null.
    static RunRecorder* Current();
    /// Game seconds of the run so far.
    static double RunSeconds();

    /// The key of a level's best time: "BestTime" + the level number in plain decimal.
    static std::string BestTimeKey(int level) { return "BestTime" + std::to_string(level); }
    /// A level's best time in milliseconds, 0 when it has none (or a hand-edited store holds
    /// one below 1 ms).
    static int BestTimeMs(int level);
    /// "0:14.32": minutes, seconds and hundredths (rounded down).
    static std::string FormatTime(int ms);

    /// The level was won (the level controller calls it once per completion): records the time
    /// and, unless an assist was on, the best time and the run's replay and path.
    void Finish();
    /// Saves the run so far as a replay file in the data folder, and says so in a toast.
    void SaveReplay();

    /// Starts a run (or continues a revived one), sets the assist speed and loads the ghost.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    /// The clock, the path and F9.
    void Update() override;

private:
    void Sample();
    void DrawGhost(engine::DrawList& out) const;
    engine::Ref<LevelManager> _level;
    int _drawSource = 0;
};

}  // namespace starlock
