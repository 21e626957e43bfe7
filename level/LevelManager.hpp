#pragma once
/// The level controller: one attempt at one level.

#include <string>
#include <vector>

#include "engine/Asset.hpp"
#include "engine/AudioClip.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/LivesStore.hpp"
#include "engine/Math.hpp"
#include "engine/Text.hpp"
#include "framework/EventCallback.hpp"
#include "framework/SingletonBehaviour.hpp"
#include "level/HealthManager.hpp"
#include "level/LevelAttempt.hpp"
#include "level/LevelData.hpp"
#include "level/PlayerController.hpp"
#include "level/TimeSpan.hpp"

namespace starlock {

/// Runs one attempt at a level: the countdown, the star count and its display, the vortex intro
/// the player comes out of, the death sequence, game over, completion and the revive by scene
/// reload. It sits on the level's vortex, which it spins and scales.
///
/// The attempt outlives a revive through the shared fields currentPos, timeSave, checkRespawn
/// and activeStar. Whoever starts a fresh attempt calls ResetAttempt() first.
class LevelManager final : public SingletonBehaviour<LevelManager> {
public:
    static void Describe(engine::Fields<LevelManager>& f) {
        f("livesManager", &LevelManager::livesManager)
            .Doc("the time-based lives store; only ConsumeLife() is used here");
        f("time", &LevelManager::time)
            .Unit("s")
            .Doc("remaining time of the attempt; runs below zero without ending the attempt");
        f("timeCountDown", &LevelManager::timeCountDown)
            .Doc("`time` rounded to whole milliseconds, refreshed every frame");
        f("timeCountDownText", &LevelManager::timeCountDownText).Doc("the countdown display, \"MM:SS\"");
        f("sliderTime", &LevelManager::sliderTime)
            .Doc("the time bar; shows the remaining share of the level's time");
        f("starCollected", &LevelManager::starCollected)
            .Unit("count")
            .State()
            .Doc("stars collected in this attempt, revives included");
        f("starCollectText", &LevelManager::starCollectText).Doc("shows \"collected/total\"");
        f("sliderStar", &LevelManager::sliderStar).Doc("the star bar; its fill is collected / total");
        f("lockGo", &LevelManager::lockGo)
            .Doc("the lock marker on the star bar, placed at the required count");
        f("unlockGo", &LevelManager::unlockGo).Doc("shown once enough stars are collected");
        f("isGameRunning", &LevelManager::isGameRunning)
            .State()
            .Doc("the countdown runs only while set (cleared by pause, death and completion)");
        f("starRequied", &LevelManager::starRequied)
            .Unit("count")
            .State()
            .Doc("stars needed to open the exit; from SetupLevel");
        f("starInScenesCount", &LevelManager::starInScenesCount)
            .Unit("count")
            .Range(0, 100)
            .Doc("stars in the level; from SetupLevel");
        f("player", &LevelManager::player).State().Doc("the scene's player, found at creation");
        f("deathParticle", &LevelManager::deathParticle)
            .Doc("template (asset path) of the effect placed where the player dies");
        f("healthMnager", &LevelManager::healthMnager)
            .State()
            .Doc("the scene's health manager, found at creation");
        f("rotationSpeed", &LevelManager::rotationSpeed).Unit("deg/s").Doc("vortex spin (clockwise)");
        f("maxScale", &LevelManager::maxScale).Unit("x").Range(0, 100).Doc("vortex scale when open");
        f("minScale", &LevelManager::minScale).Unit("x").Range(0, 100).Doc("vortex scale when closed");
        f("scaleSpeed", &LevelManager::scaleSpeed)
            .Unit("1/s")
            .Range(0, 1000)
            .Doc("rate of the vortex's scale easing");
        f("targetScale", &LevelManager::targetScale).Unit("x").Doc("scale the vortex eases toward");
        f("openTheVortex", &LevelManager::openTheVortex).Doc("the vortex is opening (the player reads it)");
        f("closeTheVortex", &LevelManager::closeTheVortex).Doc("the vortex is closing");
        f("vortexSfx", &LevelManager::vortexSfx)
            .Doc("played once on this object's audio source when the vortex opens");
        f("vortexSfxVolume", &LevelManager::vortexSfxVolume)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("volume of the vortex sound");
        f.Method("GameOver", &LevelManager::GameOver);
        f.Method("Completed", &LevelManager::Completed);
        f.Method("RespawnPlayer", &LevelManager::RespawnPlayer);
        f.Method("Rewin", &LevelManager::Rewin);
    }

    // ---- Settings and state of this level load ----
    /// The time-based lives store; only ConsumeLife() is used here.
    engine::Ref<engine::LivesStore> livesManager;
    /// Remaining seconds of the attempt; runs below zero without ending the attempt.
    float time = 0;
    /// `time` rounded to whole milliseconds, refreshed every frame.
    TimeSpan timeCountDown;
    /// The countdown display, "MM:SS".
    engine::Ref<engine::Text> timeCountDownText;
    /// The time bar; shows the remaining fraction of the level's time.
    engine::Ref<engine::Image> sliderTime;
    /// Stars collected in this attempt, revives included.
    int starCollected = 0;
    /// Shows "collected/total".
    engine::Ref<engine::Text> starCollectText;
    /// The star bar; its fill is collected / total.
    engine::Ref<engine::Image> sliderStar;
    /// The lock marker on the star bar, placed at the required count.
    engine::Ref<engine::GameObject> lockGo;
    /// Shown once enough stars are collected.
    engine::Ref<engine::GameObject> unlockGo;
    /// The countdown runs only while set (cleared by pause, death and completion).
    bool isGameRunning = false;
    /// Stars needed to open the exit; from SetupLevel.
    int starRequied = 0;
    /// Stars in the level; from SetupLevel.
    int starInScenesCount = 0;
    /// The scene's player, found at creation.
    engine::Ref<PlayerController> player;
    /// Template (asset path) of the effect placed where the player dies.
    std::string deathParticle;
    /// The scene's health manager, found at creation.
    engine::Ref<HealthManager> healthMnager;
    /// Vortex spin, degrees per second (clockwise).
    float rotationSpeed = 200;
    /// Vortex scale when open.
    float maxScale = 1;
    /// Vortex scale when closed.
    float minScale = 0;
    /// Rate of the vortex's scale easing.
    float scaleSpeed = 1.5f;
    /// Scale the vortex eases toward.
    engine::Vector3 targetScale{0, 0, 0};
    /// The vortex is opening (the player reads it).
    bool openTheVortex = false;
    /// The vortex is closing.
    bool closeTheVortex = false;
    /// Played once on this object's audio source when the vortex opens.
    engine::Asset<engine::AudioClip> vortexSfx;
    /// Its volume.
    float vortexSfxVolume = 1;

    // ---- The attempt, shared across scene loads ----
    static inline LevelAttempt attempt;
    /// The attempt's fields by their own names.
    static inline engine::Vector3& currentPos = attempt.currentPos;
    static inline float& timeSave = attempt.timeSave;
    static inline bool& checkRespawn = attempt.checkRespawn;
    static inline std::vector<int>& activeStar = attempt.activeStar;
    /// Starts a fresh attempt (level select, restart, next): attempt.Reset().
    static void ResetAttempt() { attempt.Reset(); }
    /// Forgets the whole attempt, saved time and revive flag included (between runs).
    static void ResetShared() { attempt = LevelAttempt{}; }

    // ---- Operations ----
    /// Adds one star and refreshes the display.
    void CollectStar();
    /// Refreshes the star text, the star bar and unlockGo.
    void DisplayCollectStar();
    /// The attempt's results for the victory panel.
    LevelData GetLevelData() const;
    /// Stars collected; the victory and revive panels pay this many coins.
    int GetCoinCollect() const { return starCollected; }
    /// The player's scene object, or null.
    engine::GameObject* GetPlayer() const;
    /// Stops the countdown and starts the death sequence.
    void Rewin();
    /// Consumes one life and shows "GameOverPage".
    void GameOver();
    /// Ends the attempt as won: records the level with its stars and pays the collected stars as
    /// coins at once (so leaving from the rating page loses nothing), counts the win and shows
    /// "RatePage" or "CompletedPage".
    void Completed();
    /// Completed() has recorded the level and paid its coins.
    bool completionPaid = false;
    /// Revives: reloads the level, which continues with the saved time, stars and checkpoint.
    void RespawnPlayer();

    /// The vortex opens: after 0.3 s it grows, after 1 s more it turns to closing.
    engine::Coroutine OpenVortex();
    /// The vortex closes: after 0.5 s it shrinks, after 0.5 s more it vanishes, 1 s later it stops.
    engine::Coroutine CloseVortex();
    /// The death sequence: effect and "splat" at once, "deadSfx" 0.7 s later, then the revive
    /// offer when a rewarded video is ready, otherwise game over.
    engine::Coroutine OnRewin();

    // ---- Hooks ----
    /// Logs "LevelStart", finds the player and health manager, posts UpdateData, starts the intro
    /// (a revived attempt skips it and starts at its checkpoint).
    void Awake() override;
    /// Reads SetupLevel, carries a revived attempt over and listens for CollectStar.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// The countdown and the vortex.
    void Update() override;

private:
    // Sequences of these names may be running (they are stopped once the flag that starts them
    // falls); the clock label as last written.
    bool _openVortexStarted = false, _closeVortexStarted = false;
    struct ShownClock {
        engine::Ref<engine::Text> label;
        int minutes = -1, seconds = -1;
    } _shownClock;
    void OnCollectStar();
    EventCallback _onCollectStar{this, &LevelManager::OnCollectStar};
    float _timeLevel = 0;  // the level's full time, for the time bar
};

}  // namespace starlock
