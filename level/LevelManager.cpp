/*
 * Runs one load of a level: the countdown, the star count, the vortex intro, and what follows a
 * win or a death. Awake finds the player and decides whether the intro plays, OnEnable restores or
 * starts the attempt's time and stars, and Update drives the clock and the vortex. A death goes
 * from Rewin through OnRewin to the revive page or GameOver. RespawnPlayer reloads the scene with
 * checkRespawn set; Awake reads that flag and OnEnable clears it, so Awake has to come first.
 */
#include "level/LevelManager.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/AudioSource.hpp"
#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/SceneManager.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Time.hpp"
#include "framework/AudioManager.hpp"
#include "framework/EffectPool.hpp"
#include "framework/EventDispatcherExtension.hpp"
#include "framework/UIManager.hpp"
#include "level/HealthManager.hpp"
#include "level/LevelResults.hpp"
#include "level/PlayerController.hpp"
#include "level/RunRecorder.hpp"
#include "level/SetupLevel.hpp"
#include "meta/AssistMode.hpp"
#include "meta/GameData.hpp"
#include "services/API.hpp"
#include "services/AnalyticsService.hpp"

namespace starlock {

using namespace engine;

namespace {
void ShowPage(const char* page) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPage(page);
}
void Shot(const char* sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot(sound);
}
}  // namespace

void LevelManager::Awake() {
    AnalyticsService::LogLevelEvent("LevelStart", SceneManager::GetActiveSceneName());
    // The death effect is made now (resting), not when the player dies.
    if (!deathParticle.empty()) EffectPool::Warm(deathParticle, 1);
    // So is what the results page needs: winning then makes nothing new.
    if (LevelResults* results = LevelResults::Find()) results->Prepare();
    player = FindObjectOfType<PlayerController>();
    healthMnager = FindObjectOfType<HealthManager>();
    EventDispatcherExtension::PostEvent(this, EventID::UpdateData);
    if (player && player->vortexIntro && checkRespawn) {
        // A revived attempt starts at its checkpoint: the intro would hold the player at the
        // vortex and drop it there instead, so the reloaded level skips it.
        player->vortexIntro = false;
        // Update returns before it touches the scale when there is no intro, so the vortex has to
        // be hidden here.
        transform()->SetLocalScale({0, 0, 0});
    }
    // The sound is played here because this runs once; Update sees openTheVortex raised over many
    // frames.
    if (player && player->vortexIntro) {
        openTheVortex = true;
        if (auto* source = GetComponent<AudioSource>(); source && vortexSfx)
            source->PlayOneShot(vortexSfx, vortexSfxVolume);
    }
}

void LevelManager::OnEnable() {
    SetupLevel* setup = FindObjectOfType<SetupLevel>();
    if (!setup) Log::Warning("LevelManager: the level has no SetupLevel; it runs with no time and no stars");
    // A revive keeps the ids already collected, so the count resumes from them instead of from 0.
    starCollected = static_cast<int>(activeStar.size());
    starRequied = SetupLevel::RequiredStars();
    // Kept apart from `time` because it is the divisor of the time bar: a revived attempt starts
    // with the bar partly empty, not full.
    _timeLevel = setup ? setup->GetTimeLevel() : 0.0f;
    if (checkRespawn) {
        time = timeSave;
        // Used up at once, so that a later ordinary load gets the full time again.
        checkRespawn = false;
    } else {
        time = _timeLevel;
    }
    starInScenesCount = setup ? setup->GetStarInScene() : 0;
    EventDispatcherExtension::RegisterListener(this, EventID::CollectStar, _onCollectStar);
    // Multiplying before dividing matters: 2 required of 3 gives 2 * 310 / 3 = 206, while 2 / 3
    // first would give 0.
    if (GameObject* marker = lockGo.Get()) {
        // The marker sits at the required fraction of the 310-unit star bar (integer division).
        const int x = starInScenesCount != 0 ? starRequied * 310 / starInScenesCount : 0;
        marker->transform()->SetLocalPosition({static_cast<float>(x), -43.0f, 0.0f});
        if (auto* rect = marker->GetComponent<RectTransform>())
            rect->anchoredPosition = {static_cast<float>(x), -43.0f};
    }
    // Comes last because it needs both the required and the total star counts set above.
    DisplayCollectStar();
}

void LevelManager::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::CollectStar, _onCollectStar);
}

void LevelManager::Start() {
    isGameRunning = true;
    // Play has the whole screen: the banner belongs to the menu, which shows it again.
    if (API* api = FindObjectOfType<API>()) api->HideBanner();
}

void LevelManager::OnCollectStar() {
    CollectStar();
}

void LevelManager::CollectStar() {
    ++starCollected;
    DisplayCollectStar();
}

void LevelManager::DisplayCollectStar() {
    if (Text* text = starCollectText.Get())
        text->text = std::to_string(starCollected) + "/" + std::to_string(starInScenesCount);
    if (Image* bar = sliderStar.Get()) {
        // A level without stars would divide by zero; its bar stays empty.
        bar->fillAmount = starInScenesCount != 0
                              ? static_cast<float>(starCollected) / static_cast<float>(starInScenesCount)
                              : 0.0f;
    }
    // Also switches the object off while stars are missing; with 0 required it is on from the
    // first display.
    if (GameObject* unlock = unlockGo.Get()) unlock->SetActive(starCollected >= starRequied);
}

// With two extra hearts on a maximum of 3, play starts at 5. Losing one leaves 4, reported as 2,
// so EarnedStars withholds the star for hearts. The floor of 0 covers counts smaller than the
// extra hearts.
LevelData LevelManager::GetLevelData() const {
    LevelData data;
    data.timeCountDown = timeCountDown;
    // The assist's extra hearts come first off the count: the all-hearts target still means none
    // was lost.
    data.heart = healthMnager ? std::max(0, healthMnager->GetCurrentHealth() - AssistMode::ExtraHearts()) : 0;
    data.starCollected = starCollected;
    data.starInScene = starInScenesCount;
    return data;
}

GameObject* LevelManager::GetPlayer() const {
    PlayerController* p = player.Get();
    return p ? p->gameObject() : nullptr;
}

void LevelManager::Update() {
    // Time may run below 0 and nothing here ends the level for it: the clock stays at 00:00, the
    // bar is clamped, and EarnedStars gives no star for time.
    if (isGameRunning && !AssistMode::NoTimeLimit()) time -= Time::deltaTime;
    timeCountDown = TimeSpan::FromSeconds(time);
    if (Text* text = timeCountDownText.Get()) {
        const bool left = timeCountDown.totalMilliseconds > 0;
        const int minutes = left ? timeCountDown.Minutes() : 0, seconds = left ? timeCountDown.Seconds() : 0;
        // Written when the shown second changes (or the label does), not every frame.
        if (text != _shownClock.label.Get() || minutes != _shownClock.minutes ||
            seconds != _shownClock.seconds) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
            text->text = buffer;
            _shownClock = {text, minutes, seconds};
        }
    }
    if (Image* bar = sliderTime.Get())
        bar->fillAmount = _timeLevel > 0 ? Mathf::Clamp01(time / _timeLevel) : 0.0f;

    PlayerController* p = player.Get();
    if (!p || !p->vortexIntro) {
        openTheVortex = false;
        return;
    }
    Transform* t = transform();
    t->SetLocalScale(Vector3::Lerp(t->localScale(), targetScale, Time::deltaTime * scaleSpeed));
    // Holds the player at the vortex for as long as the flag is up: the position is rewritten each
    // frame, and the Y freeze keeps the body from falling in between.
    if (openTheVortex) {
        StartCoroutine(OpenVortex(), "OpenVortex");
        _openVortexStarted = true;
        if (Rigidbody2D* body = p->rigidBody.Get())
            body->SetConstraints(RigidbodyConstraints2D::FreezePositionY);
        // A scaling of each coordinate about the world origin, as the levels were laid out for.
        p->transform()->SetPosition(t->position() * 1.4f);
    } else if (_openVortexStarted) {
        // A sequence still waiting would later set targetScale back to maxScale and raise
        // closeTheVortex again, so it is stopped in the first frame after opening has ended.
        StopCoroutine(std::string("OpenVortex"));
        _openVortexStarted = false;
    }
    // Has to follow the opening branch. In the frame where closing begins both run, and the
    // release of the constraints must come after the freeze to take effect.
    if (closeTheVortex) {
        openTheVortex = false;
        StartCoroutine(CloseVortex(), "CloseVortex");
        _closeVortexStarted = true;
        p->UnfreezeConstraints();
    } else if (_closeVortexStarted) {
        StopCoroutine(std::string("CloseVortex"));
        _closeVortexStarted = false;
    }
    // Once both flags are down the scale is forced to 0, which overrides the easing done at the
    // top of this same frame.
    if (openTheVortex || closeTheVortex)
        t->Rotate(-rotationSpeed * Time::deltaTime);
    else
        t->SetLocalScale({0, 0, 0});
}

// Closing is requested 1.3 s after the start: 0.3 s of delay, then 1 s of growing. Update sees
// closeTheVortex and lowers openTheVortex itself.
Coroutine LevelManager::OpenVortex() {
    co_await WaitForSeconds{0.3f};
    targetScale = {maxScale, maxScale, maxScale};
    co_await WaitForSeconds{1.0f};
    closeTheVortex = true;
}

// Takes 2 s in all. Update keeps turning the vortex until the flag drops at the end, even though
// the scale is zeroed after 1 s.
Coroutine LevelManager::CloseVortex() {
    co_await WaitForSeconds{0.5f};
    targetScale = {minScale, minScale, minScale};
    co_await WaitForSeconds{0.5f};
    transform()->SetLocalScale({0, 0, 0});
    co_await WaitForSeconds{1.0f};
    closeTheVortex = false;
}

void LevelManager::Rewin() {
    // Stops the countdown first, so the death sequence costs the player no time. Nothing here
    // guards against a second call; HealthManager's isDead keeps its own call to one per load.
    isGameRunning = false;
    StartCoroutine(OnRewin(), "OnRewin");
}

Coroutine LevelManager::OnRewin() {
    // Saved before any wait; OnEnable hands it back if the player revives.
    timeSave = time;
    PlayerController* p = player.Get();
    if (p) {
        p->SetEnabled(false);
        GameObject* body = p->gameObject();
        body->SetActive(false);
        if (!deathParticle.empty())
            EffectPool::Show(deathParticle, body->transform()->position(), body->transform()->rotation());
    }
    Shot("splat");
    co_await WaitForSeconds{0.7f};
    Shot("deadSfx");
    // Read the player again: its object may have been destroyed during the wait.
    if (PlayerController* still = player.Get())
        if (auto* sprite = still->GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
    // A revive is offered only when a reward is loaded; otherwise the attempt ends and costs a
    // life.
    API* api = API::Instance();
    if (api && api->IsRewardLoaded())
        ShowPage("RewinPage");
    else
        GameOver();
}

void LevelManager::GameOver() {
    // A store set on this object takes precedence over one found in the scene. The page is shown
    // even when there is none.
    LivesStore* lives = livesManager ? livesManager.Get() : FindObjectOfType<LivesStore>();
    if (lives)
        lives->ConsumeLife();
    else
        Log::Warning("LevelManager: no lives store is set; no life was consumed");
    ShowPage("GameOverPage");
}

void LevelManager::Completed() {
    isGameRunning = false;
    AnalyticsService::LogLevelEvent("LevelCompleted", SceneManager::GetActiveSceneName());
    // Completing again in the same load must not pay twice: the run record, stars, coins and
    // update event sit behind this flag.
    if (!completionPaid) {
        completionPaid = true;
        if (RunRecorder* run = RunRecorder::Current()) run->Finish();
        // Levels start at build index 3, which gives level 1; scenes with a lower index store no
        // stars.
        const int level = SceneManager::GetActiveSceneBuildIndex() - 2;
        if (level >= 1) GameData::SetLevelUnLock(level, GetLevelData().EarnedStars());
        GameData::GainCoin(GetCoinCollect());
        EventDispatcherExtension::PostEvent(this, EventID::UpdateData);
    }
    // Saturating keeps the stored count at its upper limit instead of overflowing.
    const int wins = Mathf::SaturatingAdd(PlayerPrefs::GetInt("WinCount", 0), 1);
    PlayerPrefs::SetInt("WinCount", wins);
    // Wins 5, 10, 15 and so on ask for a rating in place of the results, until one has been given.
    if (!GameData::Rated() && wins % 5 == 0)
        ShowPage("RatePage");
    else
        ShowPage("CompletedPage");
}

// The time scale is global and would outlast the reload, so it is restored first. checkRespawn
// must be set before the load, because the new controller reads it in Awake. The collected stars
// are left alone, so they carry over.
void LevelManager::RespawnPlayer() {
    Time::timeScale = 1;
    if (UIManager* ui = UIManager::Instance()) ui->ShowDefaultPage();
    checkRespawn = true;
    SceneManager::LoadScene(SceneManager::GetActiveSceneName());
}

}  // namespace starlock
