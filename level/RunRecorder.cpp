/*
 * Times an attempt at a level, samples the player's position and picture along the way, and draws
 * the stored best run as a ghost beside it. The run, the ghost, the last result and the current
 * recorder are function statics rather than members, so they outlast the scene reload of a revive.
 * Awake has to come first: it continues the run or starts a fresh one and loads the ghost. Update
 * then advances the clock and samples, a draw callback replays the ghost at that same clock, and
 * Finish closes the run and stores it if it is a new best.
 */
#include "level/RunRecorder.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/Animator.hpp"
#include "engine/Asset.hpp"
#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/ReplayFile.hpp"
#include "engine/RunJournal.hpp"
#include "engine/SafeFile.hpp"
#include "engine/SceneManager.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Time.hpp"
#include "level/GhostPath.hpp"
#include "level/LevelManager.hpp"
#include "level/PlayerController.hpp"
#include "meta/AssistMode.hpp"
#include "meta/ToastMgr.hpp"

namespace starlock {

using namespace engine;

namespace {

// The level scenes follow the three non-level scenes of the build list: level 1 is at 3.
int LevelNumber() {
    // Build index 3 gives 1, while indices 0 to 2 give -2 to 0; Finish takes anything below 1 as a
    // scene without a best time.
    return SceneManager::GetActiveSceneBuildIndex() - 2;
}

// Written into saved paths and replays. LoadGhost compares it with the stored one, so a changed
// version string marks existing ghosts as coming from another build.
std::string GameVersion() {
    return STARLOCK_GAME_VERSION;
}

/// The run being played: it lives across the reloads of a revive.
struct Run {
    bool active = false;
    bool finished = false;
    bool assisted = false;
    std::string level;
    double clock = 0;       // game seconds since the end of the intro
    double nextSample = 0;  // clock time of the next path sample
    GhostPath path;
    // A picture's position here is the index its samples store. The shared pointers keep the
    // pictures alive over a reload, so Sample can go on comparing addresses after a revive.
    std::vector<std::shared_ptr<Sprite>> pictures;  // path.sprites while recording, by picture
};
Run& TheRun() {
    static Run run;
    return run;
}

/// The best run being raced, drawn as the ghost.
struct Ghost {
    std::string level;
    GhostPath path;
    std::vector<std::shared_ptr<Sprite>> pictures;
    bool otherBuild = false;
};
Ghost& TheGhost() {
    static Ghost ghost;
    return ghost;
}

RunRecorder::Result& TheResult() {
    static RunRecorder::Result result;
    return result;
}

Ref<RunRecorder>& CurrentRecorder() {
    static Ref<RunRecorder> current;
    return current;
}

// An empty result means there is no store folder; callers test for it before writing or loading.
std::filesystem::path DataFile(const std::string& folder, const std::string& name) {
    const std::filesystem::path store = PlayerPrefs::StoreFolder();
    if (store.empty()) return {};
    return store / folder / name;
}

bool WriteDataFile(const std::filesystem::path& file, const std::string& text, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        why = "cannot make " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    return WriteFileSafely(file, text, &why);
}

void LoadGhost(const std::string& level) {
    Ghost& ghost = TheGhost();
    // Cleared before any check, so each early return below leaves no ghost instead of that of the
    // previous level.
    ghost = Ghost();
    if (!AssistMode::GhostShown()) return;
    std::string why;
    GhostPath path;
    const std::filesystem::path file = DataFile("ghosts", level + ".path");
    if (file.empty()) return;
    bool missing = false;
    if (!path.Load(file.string(), &why, &missing)) {
        // A missing file only means that no best run was kept yet, so it passes without a warning.
        if (!missing) Log::Warning("the best run's ghost is not shown: " + why);
        return;
    }
    if (path.level != level) {
        Log::Warning("the best run's ghost is not shown: " + file.string() + " is a path of " + path.level);
        return;
    }
    ghost.level = level;
    ghost.otherBuild = path.version != GameVersion();
    // Loaded in the order of path.sprites, which keeps each sample's sprite index valid for this
    // list too.
    for (const std::string& sprite : path.sprites) ghost.pictures.push_back(Assets::Load<Sprite>(sprite));
    ghost.path = std::move(path);
}

}  // namespace

// The reference stays valid, but its contents change: a fresh Awake resets them and Finish fills
// them in.
const RunRecorder::Result& RunRecorder::LastResult() {
    return TheResult();
}

RunRecorder* RunRecorder::Current() {
    return CurrentRecorder().Get();
}

double RunRecorder::RunSeconds() {
    return TheRun().clock;
}

int RunRecorder::BestTimeMs(int level) {
    const int stored = PlayerPrefs::GetInt(BestTimeKey(level), 0);
    return stored > 0 ? stored : 0;
}

std::string RunRecorder::FormatTime(int ms) {
    if (ms < 0) ms = 0;
    char text[32];
    // 83456 ms gives 83456 / 60000 = 1, 83 % 60 = 23 and 8345 % 100 = 45, so "1:23.45". Minutes
    // are not wrapped into hours.
    std::snprintf(text, sizeof text, "%d:%02d.%02d", ms / 60000, ms / 1000 % 60, ms / 10 % 100);
    return text;
}

void RunRecorder::Awake() {
    CurrentRecorder() = this;
    Run& run = TheRun();
    const std::string& scene = SceneManager::GetActiveSceneName();
    // A revive reloads the level to go on with the same attempt: the same run, clock and path.
    const bool continuing = LevelManager::checkRespawn && run.active && !run.finished && run.level == scene;
    if (!continuing) {
        // The journal starts together with the clock and path. A revive skips this block, so its
        // replay still reaches back to the start of the attempt.
        RunJournal::BeginRun();
        run.active = true;
        run.finished = false;
        run.assisted = false;
        run.level = scene;
        run.clock = run.nextSample = 0;
        run.path.Clear();
        run.path.Reserve();
        run.pictures.clear();
        run.pictures.reserve(GhostPath::kMaxSprites);
        TheResult() = Result();
        LoadGhost(scene);
    }
    // Done on a revive as well, because OnDestroy puts the speed back to 1.
    Time::gameSpeed = AssistMode::Speed();
    if (AssistMode::IsOn()) run.assisted = true;
}

void RunRecorder::OnEnable() {
    if (!_drawSource) {
        // The callback holds a Ref and tests it on each draw, rather than keeping a bare pointer
        // to the component.
        Ref<RunRecorder> self = this;
        _drawSource = Graphics::AddDrawSource([self](DrawList& out) {
            if (const RunRecorder* r = self.Get()) r->DrawGhost(out);
        });
    }
}

void RunRecorder::OnDisable() {
    if (_drawSource) Graphics::RemoveDrawSource(_drawSource);
    // Zero means not registered: it lets OnEnable register again and makes a second OnDisable,
    // such as the one from OnDestroy, do nothing.
    _drawSource = 0;
}

void RunRecorder::OnDestroy() {
    OnDisable();
    Time::gameSpeed = 1;
    // Cleared only if it still points here, so a recorder that has already taken over in its own
    // Awake is kept.
    if (CurrentRecorder().Get() == this) CurrentRecorder() = nullptr;
}

void RunRecorder::Start() {
    _level = FindObjectOfType<LevelManager>();
}

void RunRecorder::Update() {
    // Tested before the early return below, so F9 also works while the level is paused or after
    // the door.
    if (Input::GetKeyDown(KeyCode::F9)) SaveReplay();
    LevelManager* level = _level.Get();
    Run& run = TheRun();
    // The clock runs while the player has the level: from the moment the vortex lets go of it
    // until the door, stopped by pauses and deaths (the level is not running then).
    if (!level || run.finished || !level->isGameRunning || level->openTheVortex) return;
    // Sticks for the rest of the run: switching the assist off again does not make the time count.
    if (AssistMode::IsOn()) run.assisted = true;
    run.clock += Time::deltaTime;
    Sample();
}

void RunRecorder::Sample() {
    Run& run = TheRun();
    LevelManager* level = _level.Get();
    PlayerController* player = level ? level->player.Get() : nullptr;
    if (!player || !player->gameObject()->activeInHierarchy()) return;
    Animator* anim = player->myAnim.Get();
    SpriteRenderer* picture =
        anim ? anim->GetComponent<SpriteRenderer>() : player->GetComponent<SpriteRenderer>();
    if (!picture || !picture->sprite.ptr) return;
    // The index is stored in 8 bits, so kMaxSprites must not go above 256.
    std::uint8_t index = 0;
    bool found = false;
    for (std::size_t i = 0; i < run.pictures.size(); ++i)
        if (run.pictures[i] == picture->sprite.ptr) {
            index = static_cast<std::uint8_t>(i);
            found = true;
            break;
        }
    if (!found) {
        // With the picture list full, an unknown picture gives no sample. nextSample stays behind,
        // and the next picture that is known fills the gap.
        if (run.pictures.size() >= GhostPath::kMaxSprites) return;
        run.pictures.push_back(picture->sprite.ptr);
        index = static_cast<std::uint8_t>(run.pictures.size() - 1);
    }
    const Vector3 at = picture->transform()->position();
    // A flip and a negative scale cancel out: flipX with a scale of -1 is recorded as not flipped.
    const bool flip = picture->flipX != (picture->transform()->lossyScale().x < 0);
    // Keeps the samples evenly spaced whatever the frame rate. At 20 samples a second, a clock
    // going from 1.02 to 1.12 adds those for 1.05 and 1.10, both with the current position. At
    // kMaxSamples the path ends, but the clock runs on.
    while (run.nextSample <= run.clock && run.path.samples.size() < GhostPath::kMaxSamples) {
        run.path.samples.push_back({at.x, at.y, index, flip});
        run.nextSample += 1.0 / GhostPath::kSampleRate;
    }
}

void RunRecorder::Finish() {
    Run& run = TheRun();
    // A second call leaves the result and the stored files as they are.
    if (run.finished) return;
    run.finished = true;
    Result& result = TheResult();
    result.won = true;
    result.assisted = run.assisted || AssistMode::IsOn();
    // At least 1, because a stored 0 reads as no best time: 14.3274 s becomes 14327, and 0.0002 s
    // becomes 1.
    result.timeMs = std::max(1, static_cast<int>(std::lround(run.clock * 1000.0)));
    const int level = LevelNumber();
    const int best = level >= 1 ? BestTimeMs(level) : 0;
    result.bestMs = best;
    result.newBest = false;
    // An equal time is no new best: with 14320 stored, another 14320 returns here and bestMs keeps
    // the old value.
    if (result.assisted || level < 1 || (best > 0 && result.timeMs >= best)) return;
    result.newBest = true;
    result.bestMs = result.timeMs;
    PlayerPrefs::SetInt(BestTimeKey(level), result.timeMs);

    // The best run, kept for its ghost and to be played again (a store in memory keeps none).
    const std::filesystem::path pathFile = DataFile("ghosts", run.level + ".path");
    if (pathFile.empty()) return;
    GhostPath& path = run.path;
    path.level = run.level;
    path.version = GameVersion();
    path.seconds = static_cast<float>(run.clock);
    path.sprites.clear();
    for (const auto& picture : run.pictures) path.sprites.push_back(picture ? picture->path : std::string());
    const Engine* engine = Engine::Current();
    const ReplayFile replay =
        ReplayFile::FromJournal(run.level, GameVersion(), engine ? engine->config().seed : 1);
    std::string why;
    // The replay goes first, and the path is written only if that succeeded, so a failed replay
    // does not bring in a new ghost.
    if (!WriteDataFile(pathFile.parent_path() / (run.level + ".replay"), replay.Format(), why) ||
        !WriteDataFile(pathFile, path.Format(), why))
        Log::Warning("the best run of " + run.level + " is not kept: " + why);
}

void RunRecorder::SaveReplay() {
    const Run& run = TheRun();
    if (!run.active || !RunJournal::HasRun()) return;
    std::time_t now = std::time(nullptr);
    char stamp[32];
    // Year first and seconds last, so one level's replays sort by name in the order they were
    // saved.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::filesystem::path file = DataFile("replays", run.level + "-" + stamp + ".replay");
    if (file.empty()) {
        ToastMgr::Show("Replay not saved: this game keeps no data folder");
        return;
    }
    const Engine* engine = Engine::Current();
    const ReplayFile replay =
        ReplayFile::FromJournal(run.level, GameVersion(), engine ? engine->config().seed : 1);
    std::string why;
    if (!WriteDataFile(file, replay.Format(), why)) {
        Log::Warning("the replay is not saved: " + why);
        ToastMgr::Show("Replay not saved: " + why);
        return;
    }
    Log::Info("replay saved: " + file.string());
    ToastMgr::Show("Replay saved: " + file.filename().string());
}

void RunRecorder::DrawGhost(DrawList& out) const {
    const Ghost& ghost = TheGhost();
    const Run& run = TheRun();
    // Before the intro ends (and after the door) the player is not racing.
    if (ghost.path.samples.empty() || ghost.level != run.level || run.clock <= 0 || run.finished) return;
    const GhostSample* s = ghost.path.At(run.clock);
    // The index comes from a file, so it is checked against the loaded pictures before use.
    if (!s || s->sprite >= ghost.pictures.size()) return;
    const Sprite* picture = ghost.pictures[s->sprite].get();
    if (!picture || !picture->texture) return;
    const CameraView view = Camera::MainView();
    const float ppu = view.pixelsPerUnit();
    const Vector2 size = picture->worldSize();
    // The picture's centre, from its pivot (mirrored with it when the ghost faces left).
    float dx = (0.5f - picture->pivot.x) * size.x;
    // With a pivot.x of 0.25 and a width of 2, the centre lies 0.5 to the right of the pivot;
    // mirrored, it lies 0.5 to the left.
    if (s->flipX) dx = -dx;
    const Vector2 centre{s->x + dx, s->y + (0.5f - picture->pivot.y) * size.y};
    const Vector2 screen = view.WorldToScreen(centre);
    const float w = size.x * ppu, h = size.y * ppu;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Texture;
    cmd.layer = 0;
    cmd.order = ghostOrder;
    cmd.texture = picture->texture;
    cmd.src = picture->rect;
    // The rectangle starts at its corner, half a size before the centre: a 64 by 96 picture
    // centred on (400, 300) starts at (368, 252).
    cmd.dst = {screen.x - w * 0.5f, screen.y - h * 0.5f, w, h};
    cmd.flipX = s->flipX;
    cmd.color = ghost.otherBuild ? otherBuildColor : ghostColor;
    // Multiplied, so the tint's own alpha counts too: 1.0 with the default 0.45 gives 0.45.
    cmd.color.a *= ghostAlpha;
    out.Add(cmd);
    if (ghost.otherBuild) {
        DrawCommand label;
        label.kind = DrawCommand::Kind::Text;
        label.layer = 0;
        label.order = ghostOrder;
        label.text = "other build";
        label.fontSize = 22;
        label.align = TextAlign::LowerCenter;
        label.color = otherBuildColor;
        // A little more solid than the ghost, to stay readable: 0.45 gives 0.75, capped at 1.
        label.color.a = std::min(1.0f, ghostAlpha + 0.3f);
        // 200 wide and centred on the ghost. Starting 34 before the picture's edge and 30 high, it
        // leaves a gap of 4.
        label.dst = {screen.x - 100, screen.y - h * 0.5f - 34, 200, 30};
        out.Add(label);
    }
}

}  // namespace starlock
