#pragma once
/// The lives store: lives that come back over wall-clock time, kept in the preference store.
///
/// One life comes back every `secondsPerLife` while the lives are below `maxLives`. The store
/// keeps its own keys ("LivesStore.Lives", "LivesStore.Max", "LivesStore.RecoveryStart",
/// "LivesStore.NotifyAt"); every operation reads them afresh, so several stores in one scene
/// (menu, pause menu, level) agree. Clock changes cannot break it: lives never go below 0 or
/// above the maximum, and a clock set back restarts the running countdown instead of paying
/// out lives.

#include <functional>
#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace engine {

class Registry;

class LivesStore final : public Behaviour {
public:
    static void Describe(Fields<LivesStore>& f) {
        f("maxLives", &LivesStore::maxLives)
            .Unit("count")
            .Range(0, 1000)
            .Doc("most lives the player can hold");
        f("secondsPerLife", &LivesStore::secondsPerLife)
            .Unit("s")
            .Range(0, 31536000)
            .Doc("wall-clock time for one life to come back");
        f.Method("GiveLife", &LivesStore::GiveLife);
        f.Method("ConsumeLife", &LivesStore::ConsumeLifeFromButton);
    }

    /// Most lives the player can hold.
    int maxLives = 5;
    /// Wall-clock seconds for one life to come back (20 minutes).
    float secondsPerLife = 1200;

    /// The text of the notification shown when every life is back.
    static constexpr const char* kFullNotification = "All lives have been recovered!";
    /// Called (besides the log line) when the notification falls due while the game runs.
    static inline std::function<void(const std::string&)> onAllLivesRecovered;
    /// Called after the lives changed through this store, so that displays refresh.
    static inline std::function<void()> onLivesChanged;

    /// Lives now, after paying out the recovery due.
    int Lives();
    /// Lives are at the maximum.
    bool HasMaxLives();
    /// Adds `n` lives (n <= 0 does nothing), never above the maximum.
    void GiveLives(int n);
    /// Takes one life; false when there was none to take. Below the maximum the recovery
    /// countdown runs and the full-lives notification is scheduled.
    bool ConsumeLife();
    /// Wall-clock seconds until the next life comes back; 0 at the maximum.
    double SecondsToNextLife();
    /// Wall-clock time at which every life is back; 0 when they are.
    double FullAt();

    /// One life (button wiring).
    void GiveLife() { GiveLives(1); }

    void Update() override;

    /// Forgets that a store already ran in this process, as at a fresh start (tests).
    static void ResetRunForTests();

    // Preference keys of the store.
    static constexpr const char* kLivesKey = "LivesStore.Lives";
    static constexpr const char* kMaxKey = "LivesStore.Max";
    static constexpr const char* kRecoveryStartKey = "LivesStore.RecoveryStart";
    static constexpr const char* kNotifyAtKey = "LivesStore.NotifyAt";

private:
    struct State {
        int lives = 0;
        double recoveryStart = 0;  // start of the running countdown (lives < max)
        double notifyAt = 0;       // 0 = no notification scheduled
    };
    int Max() const { return maxLives < 1 ? 1 : maxLives; }
    double Period() const;
    State Load() const;
    void Save(const State& s) const;
    /// Pays out the lives due at `now`; true when the lives changed.
    bool Recover(State& s, double now) const;
    void ConsumeLifeFromButton() { ConsumeLife(); }

    // Update looks at the stored state again only when the wall clock moved on by a second or
    // went back since its last look, or when a store wrote the state since then.
    double _lastCheck = 0;
    unsigned long long _checkedGeneration = 0;
    bool _checked = false;
};

}  // namespace engine
