/*
 * Presents a completed level: it pays the coins, ranks the three targets, stores the earned stars
 * and runs the reveal animations. OnEnable drives all of it, starting the star and coin coroutines
 * side by side and scheduling the buttons for later. Landed coins return to a pool that Prepare
 * fills and TakeCoin draws from, so a second payout can reuse them. A successful rewarded video
 * pays the level's coins once more and replays the coin flight.
 */
#include "meta/VictoryPanel.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/Ease.hpp"
#include "engine/EventSystem.hpp"
#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/RectTransform.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "engine/Tween.hpp"
#include "framework/AudioManager.hpp"
#include "framework/EventDispatcherExtension.hpp"
#include "level/LevelManager.hpp"
#include "level/PauseGame.hpp"
#include "level/RunRecorder.hpp"
#include "meta/CoinEffect.hpp"
#include "meta/GameData.hpp"
#include "meta/SelectOnShow.hpp"
#include "services/API.hpp"
#include "services/AnalyticsService.hpp"

namespace starlock {

namespace {
// The level scenes follow the three non-level scenes of the build list: level 1 is at 3.
constexpr int kFirstLevelBuildIndex = 3;

// Unset or destroyed references are skipped, so a scene may leave out optional parts of the page.
void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}

std::string TwoDigits(int minutes, int seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
    return buffer;
}
}  // namespace

void VictoryPanel::OnEnable() {
    AudioManager::Instance()->Shot("Victory");

    // With a video ready, the ad button has the page to itself until ShowButtons runs 3 seconds
    // later; with none, the ordinary buttons are there from the start.
    const bool rewardReady = API::Instance()->IsRewardLoaded();
    SetActive(adButton, rewardReady);
    SetActive(buttons, !rewardReady);

    _coinsLaunched = 0;
    StartCoroutine(FlyingCoins(time), "FlyingCoins");
    Invoke([this] { ShowButtons(); }, 3.0f, "ShowButtons");

    // Pay once per completion: showing the page again (back from the rating page) must not
    // pay the same stars twice.
    // The level controller already paid when the level was completed; then only show it.
    if (!_paid) {
        // Set before either branch, so it also covers the case where the level controller has paid
        // and only the label needs filling.
        _paid = true;
        LevelManager* completed = LevelManager::Instance();
        if (completed && completed->completionPaid) {
            if (coinText) coinText->SetText(std::to_string(GameData::Coin()));
        } else {
            AddCoin();
        }
    }

    // Keeps its default values when the scene has no level controller; the targets and labels
    // below are then worked out from those.
    LevelData data;
    if (auto* level = LevelManager::Instance()) data = level->GetLevelData();

    // Met targets go to the front, so they end up in reverse checking order ahead of the
    // missed ones, which keep the checking order heart, time, coin.
    star = 0;
    targetObjs.clear();
    // Example: heart met, time missed, coin met. Heart goes in first, time is appended behind it,
    // and coin is inserted at the front, giving coin, heart, time with star at 2. StarReveal
    // depends on this order, because its first star rounds then line up with the met rows.
    auto place = [this](bool met, const engine::Ref<engine::GameObject>& row) {
        if (met) {
            targetObjs.insert(targetObjs.begin(), row.Get());
            ++star;
        } else {
            targetObjs.push_back(row.Get());
        }
    };
    // The time target counts as met with even a millisecond left on the countdown; at zero the
    // label below falls back to "00:00".
    const bool hasTime = data.timeCountDown.totalMilliseconds > 0;
    place(data.heart == 3, heartTarget);
    place(hasTime, timeTarget);
    place(data.starCollected == data.starInScene, coinTarget);

    StartCoroutine(StarReveal(star), "StarReveal");

    if (coinTargetText)
        coinTargetText->SetText(std::to_string(data.starCollected) + "/" + std::to_string(data.starInScene));
    if (heartTargetText) heartTargetText->SetText(std::to_string(data.heart) + "/3");
    if (timeTargetText)
        timeTargetText->SetText(hasTime
                                    ? TwoDigits(data.timeCountDown.Minutes(), data.timeCountDown.Seconds())
                                    : TwoDigits(0, 0));

    // Build index 3 gives level 1 and index 12 gives level 10. Changing the number of scenes ahead
    // of the levels requires changing the constant, or stars are stored under the wrong level.
    const int level = engine::SceneManager::GetActiveSceneBuildIndex() - (kFirstLevelBuildIndex - 1);
    GameData::SetLevelUnLock(level, star);

    const RunRecorder::Result& run = RunRecorder::LastResult();
    // A best time of zero or less means there is none to show, and the label is blanked so no old
    // text remains.
    if (bestTimeText)
        bestTimeText->SetText(run.bestMs > 0 ? "best " + RunRecorder::FormatTime(run.bestMs) : "");
    SetActive(newBestObj, run.won && run.newBest);
    SetActive(assistBadge, run.won && run.assisted);
}

// Pays the level's collected coins, or 0 without a level controller. The balance is raised before
// the event and the label, so both work with the new total. Each call pays again; callers must
// make sure a payment is due.
void VictoryPanel::AddCoin() {
    int coins = 0;
    if (auto* level = LevelManager::Instance()) coins = level->GetCoinCollect();
    GameData::GainCoin(coins);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateData);
    if (coinText) coinText->SetText(std::to_string(GameData::Coin()));
}

int VictoryPanel::CountStars(const LevelData& data) {
    return data.EarnedStars();
}

void VictoryPanel::NextLevel() {
    if (PauseGame* pause = engine::FindObjectOfType<PauseGame>())
        pause->NextLevel();
    else
        engine::Log::Warning("VictoryPanel: the level has no PauseGame; Next does nothing");
}

void VictoryPanel::GoToMenu() {
    if (PauseGame* pause = engine::FindObjectOfType<PauseGame>())
        pause->GoToMenu();
    else
        engine::Log::Warning("VictoryPanel: the level has no PauseGame; Menu does nothing");
}

void VictoryPanel::SaveReplay() {
    if (RunRecorder* run = RunRecorder::Current())
        run->SaveReplay();
    else
        engine::Log::Warning("VictoryPanel: the level has no RunRecorder; no replay is saved");
}

void VictoryPanel::Replay() {
    // In a level the restart goes through the loading screen, as every other way out does.
    if (PauseGame* pause = engine::FindObjectOfType<PauseGame>()) {
        pause->ReStartLevel();
        return;
    }
    // Reached only when the scene has no PauseGame, so the work around a restart is done here. The
    // time scale is global and would carry over into the reloaded scene if it were not put back to
    // 1.
    AudioManager::Instance()->Shot("button");
    LevelManager::ResetAttempt();
    engine::Time::timeScale = 1;
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName());
}

// Reveals one row and one star slot per round, three rounds of half a second each. With count 2,
// the first two rounds show a star and play the sound, while the third only grows the row of the
// missed target.
engine::Coroutine VictoryPanel::StarReveal(int count) {
    // Held as handles: a row destroyed during the reveal reads as null instead of dangling.
    std::array<engine::Ref<engine::GameObject>, 3> rows;
    // The smaller of the two sizes keeps the copy within both containers; handles left over stay
    // null and are skipped below.
    std::copy_n(targetObjs.begin(), std::min(targetObjs.size(), rows.size()), rows.begin());
    for (auto& s : stars) SetActive(s, false);
    for (const auto& ref : rows) {
        engine::GameObject* row = ref.Get();
        if (!row) continue;
        // All rows shrink to nothing before the first round, so none is visible ahead of its turn.
        // Moving each to the end in turn makes the sibling order match targetObjs, met targets
        // first.
        row->transform()->SetLocalScale({0, 0, 0});
        row->transform()->SetAsLastSibling();
    }
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* image = stars[static_cast<size_t>(i)].Get();
        if (image) {
            image->SetActive(i < count);
            image->transform()->SetLocalScale({0, 0, 0});
            engine::Tween::Scale(image->transform(), 1.0f, 0.5f)
                .SetEase(engine::Ease::OutBack)
                .SetUpdate(true);
        }
        if (i < count) AudioManager::Instance()->Shot("TargetDisplay");
        if (engine::GameObject* row = rows[static_cast<size_t>(i)].Get())
            engine::Tween::Scale(row->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
        co_await engine::WaitForSecondsRealtime{0.5f};
    }
}

void VictoryPanel::Prepare() {
    targetObjs.reserve(3);
    // Both payouts' coins (the level's and the double reward's) may be landing at once.
    _landedCoins.reserve(2 * 10);
    auto prefab = coinEffect.empty() ? nullptr : engine::Prefab::Load(coinEffect);
    // A pool that already holds coins is left as it is, so a repeated call does not add another
    // batch.
    if (!prefab || !_landedCoins.empty()) return;
    engine::Transform* parent = gameParent ? gameParent->transform() : nullptr;
    for (int i = 0; i < kCoinCopies; ++i) {
        engine::GameObject* coin = engine::SceneLoader::Instantiate(*prefab, parent);
        if (!coin) return;
        coin->SetActive(false);
        _landedCoins.push_back(coin);
    }
}

// Takes the most recently landed coin that is still alive and under the wanted parent, dropping
// unsuitable entries on the way. Once the pool is empty it instantiates a new coin, so the pool
// size does not limit how many can fly.
engine::GameObject* VictoryPanel::TakeCoin(const engine::Prefab& prefab, engine::Transform* parent) {
    while (!_landedCoins.empty()) {
        engine::GameObject* coin = _landedCoins.back().Get();
        _landedCoins.pop_back();
        if (coin && !coin->IsDestroying() && coin->transform()->parent() == parent) {
            coin->SetActive(true);
            return coin;
        }
    }
    return engine::SceneLoader::Instantiate(prefab, parent);
}

engine::Coroutine VictoryPanel::FlyingCoins(float delay) {
    co_await engine::WaitForSecondsRealtime{delay};
    int collected = 0;
    if (auto* level = LevelManager::Instance()) collected = level->GetCoinCollect();
    // Limits the animation, not the payment: 25 collected coins show 10 flights, while AddCoin
    // still pays 25.
    const int n = std::clamp(collected, 0, 10);
    auto prefab = coinEffect.empty() ? nullptr : engine::Prefab::Load(coinEffect);
    for (int k = 1; k <= n; ++k) {
        co_await engine::WaitForSecondsRealtime{0.1f};
        ++_coinsLaunched;
        AudioManager::Instance()->Shot("star");
        // Without a prefab the count and the sound still run for each coin; only the flying image
        // is left out.
        if (!prefab) continue;
        engine::Transform* parent = gameParent ? gameParent->transform() : nullptr;
        engine::GameObject* coin = TakeCoin(*prefab, parent);
        if (!coin) continue;
        CoinEffect::PlaceAt(coin, effectTransform.Get());
        CoinEffect::FlyTo(coin, target.Get(), 0.2f).SetUpdate(true);
        // The lambda captures nothing and takes its handles as parameters. Those are copied into
        // the coroutine's frame, whereas captures would live in the temporary lambda object and
        // dangle after the first wait.
        StartCoroutine(
            [](engine::Ref<engine::GameObject> c, engine::Ref<VictoryPanel> panel) -> engine::Coroutine {
                // Matches the 0.2 s flight above; a shorter wait would hide the coin before it
                // arrives. Coins leave 0.1 s apart, so several of these waits overlap.
                co_await engine::WaitForSecondsRealtime{0.2f};
                if (!c) co_return;
                // Landed: hidden and kept for the next coin (destroyed when the panel is gone).
                if (VictoryPanel* p = panel.Get()) {
                    c->SetActive(false);
                    p->_landedCoins.push_back(c);
                } else {
                    engine::Destroy(c.Get());
                }
            }(coin, this),
            "FlyingCoin");
    }
}

void VictoryPanel::ShowButtons() {
    SetActive(buttons, true);
    if (adButton) {
        if (auto* rt = adButton->GetComponent<engine::RectTransform>()) {
            // The tween's getter and setter run over half a second, so they hold a handle and do
            // nothing harmful if the button is destroyed meanwhile.
            engine::Ref<engine::RectTransform> ref = rt;
            engine::Tween::To(
                rt, [ref] { return ref ? ref->anchoredPosition.y : 0.0f; },
                [ref](float y) {
                    if (ref) ref->anchoredPosition.y = y;
                },
                adButtonShownY, 0.5f);
        } else {
            engine::Tween::MoveLocalY(adButton->transform(), adButtonShownY, 0.5f);
        }
    }
    API::Instance()->HideBanner();
}

void VictoryPanel::RewardAds() {
    // The video can outlast the panel; its outcome is then dropped, since everything in OnReward
    // works on the panel.
    engine::Ref<VictoryPanel> self = this;
    API::Instance()->ShowReward([self](bool success) {
        if (self) self->OnReward(success);
    });
}

void VictoryPanel::OnReward(bool success) {
    // Logged before the outcome is tested, so videos that were not completed are counted too.
    AnalyticsService::LogLevelEvent("DoubleCoinAds", engine::SceneManager::GetActiveSceneName());
    if (!success) return;
    // No delay this time, as the page is already up. AddCoin pays the same collected amount again:
    // 12 coins from the level become 24 in total.
    StartCoroutine(FlyingCoins(0), "FlyingCoins");
    AddCoin();
    // The paid button goes away; when it had the focus, the page's buttons take it (Next), so
    // Return keeps pressing something the player can see.
    const bool hadFocus = adButton && engine::EventSystem::selectedGameObject() == adButton.Get();
    SetActive(adButton, false);
    if (hadFocus && buttons && buttons->activeInHierarchy())
        if (auto* focus = buttons->GetComponent<SelectOnShow>()) focus->Select();
}

}  // namespace starlock
