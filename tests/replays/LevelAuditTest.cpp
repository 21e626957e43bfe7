// The level audits: six rules every Level_N of the build list (assets/scenes.json) is held to,
// apart from the level check (LevelCheckTest.cpp), which proves that a level loads and that its
// replays win. These prove that a level plays as a puzzle:
//
//   NeededMechanisms       each object of the level's "audit": {"needed": [...]} list, made
//                          inactive, stops the 3-star replay from giving 3 stars
//   NotACorridor           the 3-star run turns back at least twice and stands at heights a
//                          jump apart
//   MistakesAreRecoverable every declared mistake has its replay Level_N-mistake-K.txt, and it wins
//   SeenBeforeItHurts      what hurts lies where the camera can show it; no star or hazard sits
//                          under the HUD along the 3-star run
//   RobustRoutes           the 3-star replay gives 3 stars in 8 of 10 runs with its key events
//                          moved by up to 50 ms (seeds 1 to 10)
//   TheClockMatters        the 3-star run ends with 20-45 % of the level's time left
//
// Every failure names the level, the object and the rule. The levels listed in
// tests/replays/levels-awaiting-rebuild.txt are audited and their failures printed, but the test
// is skipped instead of failed. docs/level-template.md says how to build a level that passes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Canvas.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Graphic.hpp"
#include "engine/InputScript.hpp"
#include "engine/Random.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Renderer.hpp"
#include "level/CameraBounds.hpp"
#include "level/CameraController.hpp"
#include "level/DiePlayerOnWater.hpp"
#include "level/HurtPlayerOnContact.hpp"
#include "level/HurtPlayerOnContactTrigger.hpp"
#include "level/SetupLevel.hpp"
#include "meta/CoinPickup.hpp"
#include "meta/GameData.hpp"
#include "support/BuildListLevels.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test::audit {
namespace {

namespace fs = std::filesystem;

// ---- The rules' numbers ----
/// A turn counts once the player has gone back this far (world units) from the furthest point
/// of its run in one direction: shuffling on the spot or a short run-up does not.
constexpr float kTurnDistance = 2.0f;
/// Standing heights count as a jump apart at this difference (world units): a ledge a full jump
/// reaches (2.5 above the floor) less the contact slop.
constexpr float kHeightsApart = 2.4f;
constexpr int kTurnsNeeded = 2;
/// Robust routes: seeds 1..kJitterRuns, key events moved by up to kJitterMs.
constexpr int kJitterRuns = 10;
constexpr int kJitterWinsNeeded = 8;
constexpr double kJitterMs = 50;
/// The clock: the fraction of the level's time left when the 3-star run wins.
constexpr double kTimeLeftMin = 0.20, kTimeLeftMax = 0.45;
/// A run ends this long after its script's last event: the door's entry and the win.
constexpr double kAfterLastEvent = 8.0;
/// Player layer-13 colliders squeeze the player (CollisionDetect).
constexpr int kCrusherLayer = 13;

fs::path ReplayDir() {
    return fs::path(STARLOCK_TEST_DIR) / "replays";
}

/// The levels whose failures are reported but do not fail (one name a line, '#' comments).
std::set<std::string> AwaitingRebuild() {
    std::set<std::string> names;
    std::istringstream in(testsupport::ReadFile(ReplayDir() / "levels-awaiting-rebuild.txt"));
    for (std::string line; std::getline(in, line);) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        if (std::string name; words >> name) names.insert(name);
    }
    return names;
}

/// What the level file declares for its audits: "audit": {"needed": [...], "mistakes": [...]}.
struct Declared {
    std::vector<std::string> needed;
    std::vector<std::string> mistakes;
    std::vector<std::string> errors;  // a malformed block, named
};

Declared ReadDeclared(const ListedLevel& level) {
    Declared d;
    const fs::path file = fs::path(STARLOCK_ASSET_DIR) / "scenes" / (level.name + ".json");
    const engine::Json scene = engine::Json::parse(testsupport::ReadFile(file), nullptr, false);
    if (!scene.is_object() || !scene.contains("audit")) return d;
    const engine::Json& audit = scene["audit"];
    if (!audit.is_object()) {
        d.errors.push_back("\"audit\" must be an object {\"needed\": [...], \"mistakes\": [...]}");
        return d;
    }
    auto strings = [&](const char* key, std::vector<std::string>& out) {
        if (!audit.contains(key)) return;
        const engine::Json& list = audit[key];
        if (!list.is_array()) return d.errors.push_back(std::string("\"audit\".") + key + " must be a list");
        for (const auto& item : list) {
            if (item.is_string() && !item.get<std::string>().empty()) {
                out.push_back(item.get<std::string>());
            } else {
                d.errors.push_back(std::string("\"audit\".") + key + " holds " + item.dump() +
                                   ", not a non-empty text");
            }
        }
    };
    strings("needed", d.needed);
    strings("mistakes", d.mistakes);
    for (auto it = audit.begin(); it != audit.end(); ++it)
        if (it.key() != "needed" && it.key() != "mistakes" && it.key() != "comment")
            d.errors.push_back("\"audit\" has an unknown key \"" + it.key() +
                               "\" (needed, mistakes, comment)");
    return d;
}

/// "Level_3: Crate: needed mechanisms: ..." - the level, the object, the rule, what is wrong.
std::string Failure(const ListedLevel& level, const std::string& object, const std::string& rule,
                    const std::string& what) {
    return level.name + ": " + object + ": " + rule + ": " + what;
}

std::string Fixed(double v, int decimals = 2) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string Where(engine::Vector2 p) {
    return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ")";
}

std::string BoxText(const engine::Bounds2D& b) {
    return "x " + Fixed(b.min.x) + ".." + Fixed(b.max.x) + ", y " + Fixed(b.min.y) + ".." + Fixed(b.max.y);
}

engine::Bounds2D Union(const engine::Bounds2D& a, const engine::Bounds2D& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

bool Inside(const engine::Bounds2D& inner, const engine::Bounds2D& outer) {
    constexpr float kSlack = 0.01f;
    return inner.min.x >= outer.min.x - kSlack && inner.max.x <= outer.max.x + kSlack &&
           inner.min.y >= outer.min.y - kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool Overlap(const engine::Bounds2D& a, const engine::Bounds2D& b) {
    constexpr float kTouch = 0.02f;  // rectangles that only touch do not overlap
    return a.min.x < b.max.x - kTouch && b.min.x < a.max.x - kTouch && a.min.y < b.max.y - kTouch &&
           b.min.y < a.max.y - kTouch;
}

/// What one run of a level saw.
struct RunResult {
    std::string error;  // the run could not be made (no script, no scene, no object)
    bool won = false;
    int stars = 0;
    double timeLeft = 0, timeLevel = 0;
    std::vector<float> xs;                  // the player's x, every frame of play
    std::vector<float> standing;            // the player's y, every frame it stands
    std::vector<std::string> seenFailures;  // seen-before-it-hurts, the first per object and rule
};

struct RunSetup {
    fs::path script;
    double jitterMs = 0;
    std::uint64_t seed = 1;
    std::string inactive;  // an object made inactive before the first frame
    bool watch = false;    // collect the path, the camera and the HUD checks
};

/// Everything that hurts the player: the hurting behaviours and the crushers.
std::vector<engine::GameObject*> Hazards() {
    std::vector<engine::GameObject*> out;
    engine::World::Current()->ForEachObject(
        [&](engine::GameObject* go) {
            if (!go->activeInHierarchy() || go->IsDestroying()) return;
            auto enabled = [](auto* b) { return b && b->enabled(); };
            const bool hurts = enabled(go->GetComponent<HurtPlayerOnContact>()) ||
                               enabled(go->GetComponent<HurtPlayerOnContactTrigger>()) ||
                               enabled(go->GetComponent<DiePlayerOnWater>()) ||
                               (go->layer() == kCrusherLayer && go->GetComponent<engine::Collider2D>());
            if (hurts) out.push_back(go);
        },
        false);
    return out;
}

/// The world box of an object's colliders and drawn sprites, its children's included. False
/// when it has neither.
bool ExtentOf(engine::GameObject* go, engine::Bounds2D& out) {
    bool any = false;
    auto add = [&](const engine::Bounds2D& b) {
        out = any ? Union(out, b) : b;
        any = true;
    };
    for (auto* c : go->GetComponentsInChildren<engine::Collider2D>())
        if (c->enabled()) add(c->bounds());
    for (auto* r : go->GetComponentsInChildren<engine::Renderer>())
        if (r->enabled()) add(r->bounds());
    return any;
}

/// The world the level's camera can show: the box its centre may move in (the camera
/// controller's limits, or where it stands when it does not move), widened by half the view, and
/// cut at the level's ends.
engine::Bounds2D ShowableArea() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    const engine::CameraView view = camera->view();
    engine::Bounds2D centre{view.position, view.position};
    auto* controller = camera->gameObject()->GetComponent<CameraController>();
    if (controller && controller->enabled() && controller->isFollowing && controller->bounds) {
        centre.min = {controller->minCamPos.x, controller->minCamPos.y};
        centre.max = {std::max(controller->minCamPos.x, controller->maxCamPos.x),
                      std::max(controller->minCamPos.y, controller->maxCamPos.y)};
    }
    const engine::Vector2 half = view.halfExtents();
    engine::Bounds2D area{centre.min - half, centre.max + half};
    if (auto* ends = camera->gameObject()->GetComponent<CameraBounds>()) {
        area.min.x = std::max(area.min.x, ends->left);
        area.max.x = std::min(area.max.x, ends->right);
    }
    return area;
}

/// The HUD's drawn parts as world boxes for the camera's view this frame: every visible graphic
/// of the level's screen canvases while the HUD page is up, less the door's star counter (it
/// follows the door) and anything covering a quarter of the screen or more (a page's backdrop).
std::vector<std::pair<std::string, engine::Bounds2D>> HudBoxes(const engine::CameraView& view) {
    std::vector<std::pair<std::string, engine::Bounds2D>> out;
    engine::World::Current()->ForEachObject(
        [&](engine::GameObject* go) {
            auto* graphic = go->GetComponent<engine::Graphic>();
            auto* rect = go->GetComponent<engine::RectTransform>();
            if (!graphic || !rect || !graphic->enabled() || graphic->color.a <= 0.01f) return;
            const std::string path = go->transform()->Path();
            const bool hud = path.find("/GamePage/") != std::string::npos || path.rfind("LevelHud/", 0) == 0;
            if (!hud || path.find("/DoorCount") != std::string::npos) return;
            const engine::Rect r = rect->WorldRect();
            if (r.w <= 0 || r.h <= 0 || r.w * r.h >= 0.25f * 1920 * 1080) return;
            const engine::Vector2 a = view.ScreenToWorld({r.x, r.y});
            const engine::Vector2 b = view.ScreenToWorld({r.x + r.w, r.y + r.h});
            out.push_back(
                {path, {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}}});
        },
        false);
    return out;
}

/// Seconds of the script's last event.
double LastEventTime(const engine::InputScript& script) {
    double last = 0;
    for (const auto& e : script.events()) last = std::max(last, e.time);
    return last;
}

/// Finds an object by its path, or by a name only one object has.
engine::GameObject* Resolve(const std::string& entry, std::string& why) {
    std::vector<engine::GameObject*> byPath, byName;
    engine::World::Current()->ForEachObject([&](engine::GameObject* go) {
        if (go->transform()->Path() == entry) byPath.push_back(go);
        if (go->name == entry) byName.push_back(go);
    });
    if (byPath.size() == 1) return byPath[0];
    if (byPath.empty() && byName.size() == 1) return byName[0];
    why = byPath.size() + byName.size() == 0
              ? "names no object of the level"
              : "names " + std::to_string(std::max(byPath.size(), byName.size())) + " objects; give its path";
    return nullptr;
}

class LevelAudit : public GameFixture, public ::testing::WithParamInterface<ListedLevel> {
protected:
    const ListedLevel& level() const { return GetParam(); }
    fs::path Replay(const std::string& suffix) const {
        return ReplayDir() / (level().name + "-" + suffix + ".txt");
    }

    /// Plays a script on the level from fresh progress ("LevelUnLock" at N - 1), headless, as
    /// the game binary does: the script's due events, then one frame of 1/60 s.
    RunResult Play(const RunSetup& setup) {
        RunResult result;
        Fresh();
        UseGameBuildList();
        engine::InputScript script;
        std::string error;
        if (!script.Load(setup.script.string(), &error)) {
            result.error = error;
            return result;
        }
        script.Jitter(setup.jitterMs / 1000.0, setup.seed);
        engine::Random::InitState(setup.seed);
        engine::PlayerPrefs::SetInt("LevelUnLock", level().number - 1);
        if (!engine::SceneManager::LoadSceneNow(level().name, &error)) {
            result.error = "does not load: " + error;
            return result;
        }
        if (!setup.inactive.empty()) {
            engine::GameObject* go = Resolve(setup.inactive, error);
            if (!go) {
                result.error = error;
                return result;
            }
            go->SetActive(false);
        }
        const auto* setupLevel = Find<SetupLevel>();
        result.timeLevel = setupLevel ? setupLevel->GetTimeLevel() : 0;
        const long long frames = static_cast<long long>((LastEventTime(script) + kAfterLastEvent) * 60.0) + 1;
        engine::Bounds2D area{};
        std::set<std::string> reported;
        auto report = [&](const std::string& key, const std::string& text) {
            if (reported.insert(key).second) result.seenFailures.push_back(text);
        };
        for (long long f = 0; f < frames && !_engine->quitRequested(); ++f) {
            script.Apply(engine::Time::realtimeSinceStartup);
            Frame();
            LevelManager* manager = Level();
            if (manager && manager->completionPaid) {
                result.won = true;
                result.timeLeft = manager->time;
                result.stars = GameData::GetStarLevel(level().number);
                break;
            }
            if (!setup.watch || !manager || !manager->isGameRunning || Page() != "GamePage") continue;
            if (f == 0 || area.size().x <= 0) area = ShowableArea();
            if (PlayerController* player = Player()) {
                const engine::Vector3 p = player->transform()->position();
                result.xs.push_back(p.x);
                if (player->isGrounded) result.standing.push_back(p.y);
            }
            const std::string at = " (at " + Fixed(engine::Time::time, 2) + " s)";
            const engine::CameraView view = engine::Camera::MainView();
            const auto hud = HudBoxes(view);
            auto underHud = [&](engine::GameObject* go, const engine::Bounds2D& box, const char* what) {
                for (const auto& [path, h] : hud)
                    if (Overlap(box, h))
                        report(go->transform()->Path() + "|hud",
                               Failure(level(), go->transform()->Path(), "seen before it hurts",
                                       std::string(what) + " " + BoxText(box) + " sits under the HUD's " +
                                           path + " with the camera at " + Where(view.position) + at));
            };
            for (engine::GameObject* hazard : Hazards()) {
                engine::Bounds2D box;
                if (!ExtentOf(hazard, box)) continue;
                if (!Inside(box, area))
                    report(hazard->transform()->Path() + "|area",
                           Failure(level(), hazard->transform()->Path(), "seen before it hurts",
                                   "hurts at " + BoxText(box) + ", outside what the camera can show (" +
                                       BoxText(area) + ")" + at));
                underHud(hazard, box, "the hazard at");
            }
            for (CoinPickup* star : engine::FindObjectsOfType<CoinPickup>()) {
                engine::Bounds2D box;
                if (star->enabled() && ExtentOf(star->gameObject(), box))
                    underHud(star->gameObject(), box, "the star at");
            }
        }
        return result;
    }

    /// Fails the test with every failure, or, for a level waiting for its rebuild, prints them
    /// and skips it.
    void Conclude(const std::vector<std::string>& failures) {
        if (failures.empty()) return;
        if (AwaitingRebuild().count(level().name)) {
            std::string text;
            for (const auto& f : failures) text += "\n  " + f;
            GTEST_SKIP() << level().name
                         << " waits for its rebuild (tests/replays/levels-awaiting-rebuild.txt); it fails:"
                         << text;
        }
        for (const auto& f : failures) ADD_FAILURE() << f;
    }

    /// The 3-star replay's run, watched, or a failure saying why there is none to audit.
    RunResult ThreeStarRun(const std::string& rule, std::vector<std::string>& failures) {
        RunSetup setup;
        setup.script = Replay("3star");
        setup.watch = true;
        RunResult run = Play(setup);
        const std::string replay = level().name + "-3star.txt";
        if (!run.error.empty()) {
            failures.push_back(Failure(level(), replay, rule, run.error));
        } else if (!run.won || run.stars != 3) {
            failures.push_back(Failure(
                level(), replay, rule,
                run.won ? "gives " + std::to_string(run.stars) + " stars, not 3" : "does not win the level"));
        }
        return run;
    }
};

TEST_P(LevelAudit, NeededMechanisms) {
    const char* rule = "needed mechanisms";
    std::vector<std::string> failures;
    const Declared declared = ReadDeclared(level());
    for (const auto& e : declared.errors) failures.push_back(Failure(level(), "audit", rule, e));
    if (declared.needed.empty() && declared.errors.empty())
        failures.push_back(Failure(level(), "audit", rule,
                                   "the level declares no needed object (\"audit\": {\"needed\": [...]})"));
    for (const std::string& object : declared.needed) {
        RunSetup setup;
        setup.script = Replay("3star");
        setup.inactive = object;
        const RunResult run = Play(setup);
        if (!run.error.empty()) {
            failures.push_back(Failure(level(), object, rule, run.error));
        } else if (run.won && run.stars == 3) {
            failures.push_back(
                Failure(level(), object, rule,
                        "with it inactive the 3-star replay still gives 3 stars: the puzzle does "
                        "not need it"));
        }
    }
    Conclude(failures);
}

TEST_P(LevelAudit, NotACorridor) {
    const char* rule = "not a corridor";
    std::vector<std::string> failures;
    const RunResult run = ThreeStarRun(rule, failures);
    if (failures.empty()) {
        int turns = 0, direction = 0;
        const float start = run.xs.empty() ? 0 : run.xs.front();
        float extreme = start;
        for (float x : run.xs) {
            if (direction == 0) {
                if (std::fabs(x - start) >= kTurnDistance) {
                    direction = x > start ? 1 : -1;
                    extreme = x;
                }
            } else if ((x - extreme) * static_cast<float>(direction) > 0) {
                extreme = x;
            } else if (std::fabs(x - extreme) >= kTurnDistance) {
                direction = -direction;
                extreme = x;
                ++turns;
            }
        }
        const std::string replay = level().name + "-3star.txt";
        if (turns < kTurnsNeeded)
            failures.push_back(Failure(
                level(), replay, rule,
                "the run turns back " + std::to_string(turns) + " time(s) (by " + Fixed(kTurnDistance, 1) +
                    " units or more); it must turn at least " + std::to_string(kTurnsNeeded) + " times"));
        const auto [low, high] = std::minmax_element(run.standing.begin(), run.standing.end());
        const float span = run.standing.empty() ? 0.0f : *high - *low;
        if (span < kHeightsApart)
            failures.push_back(Failure(
                level(), replay, rule,
                "the player stands between heights " +
                    (run.standing.empty() ? std::string("(never)") : Fixed(*low) + " and " + Fixed(*high)) +
                    ", " + Fixed(span) + " apart; two standing heights must be " + Fixed(kHeightsApart, 1) +
                    " or more apart (a jump)"));
    }
    Conclude(failures);
}

TEST_P(LevelAudit, MistakesAreRecoverable) {
    const char* rule = "mistakes are recoverable";
    std::vector<std::string> failures;
    const Declared declared = ReadDeclared(level());
    for (const auto& e : declared.errors) failures.push_back(Failure(level(), "audit", rule, e));
    // Every committed mistake replay of the level, declared or not.
    std::set<int> onDisk;
    static const std::regex mistakeFile("(Level_[0-9]+)-mistake-([1-9][0-9]*)\\.txt");
    for (const auto& entry : fs::directory_iterator(ReplayDir())) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, m, mistakeFile) && m[1].str() == level().name)
            onDisk.insert(std::stoi(m[2].str()));
    }
    for (int k : onDisk)
        if (k > static_cast<int>(declared.mistakes.size()))
            failures.push_back(
                Failure(level(), level().name + "-mistake-" + std::to_string(k) + ".txt", rule,
                        "the replay has no line in \"audit\": {\"mistakes\": [...]} saying which "
                        "mistake it makes"));
    for (size_t i = 0; i < declared.mistakes.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        const std::string file = level().name + "-mistake-" + std::to_string(k) + ".txt";
        const std::string what = file + " (" + declared.mistakes[i] + ")";
        if (!onDisk.count(k)) {
            failures.push_back(
                Failure(level(), what, rule, "the declared mistake has no replay tests/replays/" + file));
            continue;
        }
        RunSetup setup;
        setup.script = ReplayDir() / file;
        const RunResult run = Play(setup);
        if (!run.error.empty()) {
            failures.push_back(Failure(level(), what, rule, run.error));
        } else if (!run.won) {
            failures.push_back(Failure(level(), what, rule, "the replay makes the mistake and does not win"));
        }
    }
    Conclude(failures);
}

TEST_P(LevelAudit, SeenBeforeItHurts) {
    std::vector<std::string> failures;
    const RunResult run = ThreeStarRun("seen before it hurts", failures);
    failures.insert(failures.end(), run.seenFailures.begin(), run.seenFailures.end());
    Conclude(failures);
}

TEST_P(LevelAudit, RobustRoutes) {
    const char* rule = "robust routes";
    std::vector<std::string> failures;
    std::vector<std::string> missed;
    int wins = 0;
    for (int seed = 1; seed <= kJitterRuns; ++seed) {
        RunSetup setup;
        setup.script = Replay("3star");
        setup.jitterMs = kJitterMs;
        setup.seed = static_cast<std::uint64_t>(seed);
        const RunResult run = Play(setup);
        if (!run.error.empty()) {
            failures.push_back(Failure(level(), level().name + "-3star.txt", rule, run.error));
            break;
        }
        if (run.won && run.stars == 3) {
            ++wins;
        } else {
            missed.push_back("seed " + std::to_string(seed) +
                             (run.won ? ": " + std::to_string(run.stars) + " stars" : ": no win"));
        }
        // Once too many have missed, the rest cannot save it.
        if (static_cast<int>(missed.size()) > kJitterRuns - kJitterWinsNeeded) break;
    }
    if (failures.empty() && wins < kJitterWinsNeeded) {
        std::string list;
        for (const auto& m : missed) list += (list.empty() ? "" : ", ") + m;
        failures.push_back(Failure(level(), level().name + "-3star.txt", rule,
                                   "with its key events moved by up to " + Fixed(kJitterMs, 0) +
                                       " ms it misses 3 stars in " + list + " (at most " +
                                       std::to_string(kJitterRuns - static_cast<int>(missed.size())) +
                                       " of " + std::to_string(kJitterRuns) + " win 3 stars; " +
                                       std::to_string(kJitterWinsNeeded) + " must)"));
    }
    Conclude(failures);
}

TEST_P(LevelAudit, TheClockMatters) {
    const char* rule = "the clock matters";
    std::vector<std::string> failures;
    const RunResult run = ThreeStarRun(rule, failures);
    if (failures.empty()) {
        const double left = run.timeLevel > 0 ? run.timeLeft / run.timeLevel : 0;
        if (left < kTimeLeftMin || left > kTimeLeftMax)
            failures.push_back(Failure(level(), level().name + "-3star.txt", rule,
                                       "the run ends with " + Fixed(run.timeLeft, 1) + " of " +
                                           Fixed(run.timeLevel, 0) + " s left (" + Fixed(100 * left, 0) +
                                           " %); it must end with " + Fixed(100 * kTimeLeftMin, 0) + "-" +
                                           Fixed(100 * kTimeLeftMax, 0) + " % left"));
    }
    Conclude(failures);
}

INSTANTIATE_TEST_SUITE_P(BuildList, LevelAudit, ::testing::ValuesIn(BuildListLevels()), LevelTestName);

// The list of levels awaiting their rebuild names levels of the build list only, so that a
// renamed or finished level cannot hide there.
TEST(LevelAuditList, NamesOnlyLevelsOfTheBuildList) {
    std::set<std::string> listed;
    for (const auto& l : BuildListLevels()) listed.insert(l.name);
    for (const auto& name : AwaitingRebuild())
        EXPECT_TRUE(listed.count(name)) << "tests/replays/levels-awaiting-rebuild.txt names " << name
                                        << ", which is not a level of the build list";
}

}  // namespace
}  // namespace starlock::test::audit
