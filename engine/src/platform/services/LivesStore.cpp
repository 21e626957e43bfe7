#include "engine/LivesStore.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/AnalyticsSink.hpp"
#include "engine/Application.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Registry.hpp"
#include "engine/RemoteConfig.hpp"
#include "engine/Services.hpp"
#include "engine/WallClock.hpp"

namespace engine {

namespace {
// Notifications that fell due before the first store of this run woke were shown by the
// system while the game was closed; only later ones are announced in the game.
bool g_startupChecked = false;
// Bumped whenever a store writes its state, so that every store's Update looks again.
unsigned long long g_saveGeneration = 0;

// The keys as strings made once: the store is read every second of play.
const std::string& LivesKey() {
    static const std::string key = LivesStore::kLivesKey;
    return key;
}
const std::string& MaxKey() {
    static const std::string key = LivesStore::kMaxKey;
    return key;
}
const std::string& RecoveryStartKey() {
    static const std::string key = LivesStore::kRecoveryStartKey;
    return key;
}
const std::string& NotifyAtKey() {
    static const std::string key = LivesStore::kNotifyAtKey;
    return key;
}

double ReadTime(const std::string& key) {
    const std::string* text = PlayerPrefs::FindString(key);
    if (!text || text->empty()) return 0;
    char* end = nullptr;
    double v = std::strtod(text->c_str(), &end);
    return (end && *end == '\0' && std::isfinite(v) && v > 0) ? v : 0;
}
void WriteTime(const std::string& key, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    PlayerPrefs::SetString(key, std::string_view(buf));
}
}  // namespace

double LivesStore::Period() const {
    return (std::isfinite(secondsPerLife) && secondsPerLife >= 1) ? secondsPerLife : 1200.0;
}

LivesStore::State LivesStore::Load() const {
    State s;
    s.lives = PlayerPrefs::HasKey(LivesKey()) ? PlayerPrefs::GetInt(LivesKey(), Max()) : Max();
    s.recoveryStart = ReadTime(RecoveryStartKey());
    s.notifyAt = ReadTime(NotifyAtKey());
    return s;
}

void LivesStore::Save(const State& s) const {
    PlayerPrefs::SetInt(LivesKey(), s.lives);
    PlayerPrefs::SetInt(MaxKey(), Max());
    WriteTime(RecoveryStartKey(), s.recoveryStart);
    WriteTime(NotifyAtKey(), s.notifyAt);
    ++g_saveGeneration;
}

bool LivesStore::Recover(State& s, double now) const {
    const State before = s;
    const int max = Max();
    s.lives = std::clamp(s.lives, 0, max);
    if (s.lives >= max) {
        s.recoveryStart = 0;
    } else if (s.recoveryStart <= 0 || now < s.recoveryStart) {
        // No countdown on record, or the clock was set back past its start: count from now, so
        // a clock moved back never pays out lives for time that did not pass.
        s.recoveryStart = now;
    } else {
        const double gained = std::floor((now - s.recoveryStart) / Period());
        if (gained >= 1) {
            if (gained >= max - s.lives) {
                s.lives = max;
                s.recoveryStart = 0;
            } else {
                s.lives += static_cast<int>(gained);
                s.recoveryStart += gained * Period();
            }
        }
    }
    if (s.lives < max && s.notifyAt > 0) s.notifyAt = s.recoveryStart + (max - s.lives) * Period();
    return s.lives != before.lives || s.recoveryStart != before.recoveryStart ||
           s.notifyAt != before.notifyAt;
}

int LivesStore::Lives() {
    State s = Load();
    if (Recover(s, WallClock::NowSeconds())) Save(s);
    return s.lives;
}

bool LivesStore::HasMaxLives() {
    return Lives() >= Max();
}

void LivesStore::GiveLives(int n) {
    State s = Load();
    Recover(s, WallClock::NowSeconds());
    if (n > 0) s.lives = static_cast<int>(std::min<long long>(Max(), static_cast<long long>(s.lives) + n));
    if (s.lives >= Max()) {
        s.recoveryStart = 0;
        s.notifyAt = 0;  // given, not recovered: nothing to announce
    }
    Save(s);
    if (onLivesChanged) onLivesChanged();
}

bool LivesStore::ConsumeLife() {
    const double now = WallClock::NowSeconds();
    State s = Load();
    Recover(s, now);
    if (s.lives <= 0) {
        Save(s);
        return false;
    }
    if (s.lives >= Max()) s.recoveryStart = now;
    --s.lives;
    s.notifyAt = s.recoveryStart + (Max() - s.lives) * Period();
    Save(s);
    if (onLivesChanged) onLivesChanged();
    return true;
}

double LivesStore::SecondsToNextLife() {
    const double now = WallClock::NowSeconds();
    State s = Load();
    if (Recover(s, now)) Save(s);
    if (s.lives >= Max()) return 0;
    return std::max(0.0, s.recoveryStart + Period() - now);
}

double LivesStore::FullAt() {
    State s = Load();
    if (Recover(s, WallClock::NowSeconds())) Save(s);
    if (s.lives >= Max()) return 0;
    return s.recoveryStart + (Max() - s.lives) * Period();
}

void LivesStore::Update() {
    const double now = WallClock::NowSeconds();
    // Lives come back on a scale of minutes: reading the store every frame buys nothing.
    if (_checked && _checkedGeneration == g_saveGeneration && now >= _lastCheck && now - _lastCheck < 1.0)
        return;
    _checked = true;
    _lastCheck = now;
    _checkedGeneration = g_saveGeneration;
    State s = Load();
    bool changed = Recover(s, now);
    if (s.lives >= Max() && s.notifyAt > 0) {
        s.notifyAt = 0;
        changed = true;
        if (g_startupChecked) {
            Log::Info(kFullNotification);
            if (onAllLivesRecovered) onAllLivesRecovered(kFullNotification);
        }
    }
    g_startupChecked = true;
    if (changed) {
        Save(s);
        _checkedGeneration = g_saveGeneration;  // our own write; later ones make the next frame look
        if (onLivesChanged) onLivesChanged();
    }
}

void LivesStore::ResetRunForTests() {
    g_startupChecked = false;
}

void RegisterServiceSdkTypes(Registry& registry) {
    registry.Register<LivesStore>(&LivesStore::ResetRunForTests);
    // The service stand-ins' run-wide state: fetched configuration, the app's state, the
    // analytics events written so far.
    registry.AddReset(&RemoteConfig::Reset);
    registry.AddReset(&Application::Reset);
    registry.AddReset(&AnalyticsSink::Clear);
}

}  // namespace engine
