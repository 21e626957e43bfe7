#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"
#include "engine/Objects.hpp"
#include "engine/Text.hpp"
#include "level/LevelData.hpp"
#include "level/LevelResults.hpp"

namespace starlock {

/// The completed-level page ("CompletedPage"). When shown it pays the collected stars as coins,
/// rates the level by three targets (all hearts kept, time left, every star taken), records
/// the result, reveals the stars and target rows in real time, sends flying coins to the coin
/// counter and brings up the page's buttons after 3 s. While a rewarded video is ready it
/// offers to pay the coins a second time.
class VictoryPanel final : public engine::Behaviour, public LevelResults {
public:
    static void Describe(engine::Fields<VictoryPanel>& f) {
        f("buttons", &VictoryPanel::buttons).Doc("the page's other buttons (replay, next, menu)");
        f("adButton", &VictoryPanel::adButton).Doc("the double-reward button");
        f("gameParent", &VictoryPanel::gameParent).Doc("where flying coins are placed");
        f("target", &VictoryPanel::target).Doc("what flying coins fly to (the coin counter)");
        f("time", &VictoryPanel::time).Unit("s").Range(0, 60).Doc("real time before the first flying coin");
        f("effectTransform", &VictoryPanel::effectTransform).Doc("where flying coins start");
        f("stars", &VictoryPanel::stars).Doc("the three earned-star images, left to right");
        f("coinTargetText", &VictoryPanel::coinTargetText).Doc("text of the star target row");
        f("heartTargetText", &VictoryPanel::heartTargetText).Doc("text of the heart target row");
        f("timeTargetText", &VictoryPanel::timeTargetText).Doc("text of the time target row");
        f("coinTarget", &VictoryPanel::coinTarget).Doc("the star target row");
        f("heartTarget", &VictoryPanel::heartTarget).Doc("the heart target row");
        f("timeTarget", &VictoryPanel::timeTarget).Doc("the time target row");
        f("coinEffect", &VictoryPanel::coinEffect).Doc("template (asset path) of one flying coin");
        f("coinText", &VictoryPanel::coinText)
            .Doc("the coin counter's label: shows the stored balance after every payout (may be null)");
        f("adButtonShownY", &VictoryPanel::adButtonShownY)
            .Unit("px")
            .Doc("anchored y the double-reward button slides to when the buttons come up");
        f("bestTimeText", &VictoryPanel::bestTimeText).Doc("the level's best time (\"best 0:14.32\")");
        f("newBestObj", &VictoryPanel::newBestObj).Doc("shown when this run set a new best time");
        f("assistBadge", &VictoryPanel::assistBadge).Doc("shown when the run was played with an assist on");
        f.Method("RewardAds", &VictoryPanel::RewardAds);
        f.Method("ShowButtons", &VictoryPanel::ShowButtons);
        f.Method("Replay", &VictoryPanel::Replay);
        f.Method("NextLevel", &VictoryPanel::NextLevel);
        f.Method("GoToMenu", &VictoryPanel::GoToMenu);
        f.Method("SaveReplay", &VictoryPanel::SaveReplay);
    }

    /// The page's other buttons (replay, next, menu).
    engine::Ref<engine::GameObject> buttons;
    /// The double-reward button (calls RewardAds).
    engine::Ref<engine::GameObject> adButton;
    /// Where flying coins are placed.
    engine::Ref<engine::GameObject> gameParent;
    /// What flying coins fly to (the coin counter).
    engine::Ref<engine::GameObject> target;
    /// Seconds of real time before the first flying coin.
    float time = 0.5f;
    /// Where flying coins start.
    engine::Ref<engine::GameObject> effectTransform;
    /// The three earned-star images, left to right.
    std::array<engine::Ref<engine::GameObject>, 3> stars;
    engine::Ref<engine::Text> coinTargetText;
    engine::Ref<engine::Text> heartTargetText;
    engine::Ref<engine::Text> timeTargetText;
    /// The three target rows.
    engine::Ref<engine::GameObject> coinTarget;
    engine::Ref<engine::GameObject> heartTarget;
    engine::Ref<engine::GameObject> timeTarget;
    /// Template (asset path) of one flying coin.
    std::string coinEffect;
    /// The coin counter's label: shows the stored balance after every payout (may be null).
    engine::Ref<engine::Text> coinText;
    /// Where the double-reward button slides to (its anchored y) when the buttons come up:
    /// clear of the buttons' row.
    float adButtonShownY = -337.0f;
    /// Shows the level's best time after this run, "best 0:14.32" (empty while it has none; may be null).
    engine::Ref<engine::Text> bestTimeText;
    /// Shown when this run set the level's best time ("new best!"; may be null).
    engine::Ref<engine::GameObject> newBestObj;
    /// Shown when an assist was on during the run: its time counts for nothing (may be null).
    engine::Ref<engine::GameObject> assistBadge;

    /// The target rows, met ones first (rebuilt each time the panel is enabled).
    std::vector<engine::GameObject*> targetObjs;
    /// Stars earned by this completion, 0..3.
    int star = 0;

    /// Asks for a rewarded video that pays the level's coins a second time.
    void RewardAds();
    /// Shows the buttons, slides the ad button into place and hides the banner.
    void ShowButtons();
    /// Pays the level's collected stars as coins and posts UpdateData.
    void AddCoin();
    /// Plays the level again from a fresh attempt (the page's buttons, until the next-level and
    /// menu actions of the level's pages take them over).
    void Replay();
    /// The level's next-level action (PauseGame.NextLevel).
    void NextLevel();
    /// The level's way back to the menu (PauseGame.GoToMenu).
    void GoToMenu();
    /// Saves the run as a replay file (RunRecorder.SaveReplay).
    void SaveReplay();
    /// The stars an attempt earns: one each for all hearts left, time left and every star item.
    static int CountStars(const LevelData& data);

    /// Readies what showing the page needs, so that the win and the reveal make nothing new:
    /// reads the flying coin's template and makes the copies the coins fly on (hidden). The
    /// level calls it while it loads; showing the page works without it too.
    void Prepare() override;

    /// Flying coins launched since the panel was shown.
    int flyingCoinsLaunched() const { return _coinsLaunched; }

    void OnEnable() override;

private:
    void OnReward(bool success);
    engine::Coroutine FlyingCoins(float delay);
    engine::Coroutine StarReveal(int count);
    int _coinsLaunched = 0;
    bool _paid = false;
    /// Flying coins that have landed, hidden and kept for the next ones: a page's ten coins fly a
    /// few at a time, so a few copies of the template carry them all.
    std::vector<engine::Ref<engine::GameObject>> _landedCoins;
    /// Coins in the air at once: one leaves every 0.1 s and lands 0.2 s later.
    static constexpr int kCoinCopies = 3;
    engine::GameObject* TakeCoin(const engine::Prefab& prefab, engine::Transform* parent);
};

}  // namespace starlock
