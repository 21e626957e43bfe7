/*
 * Builds a small scene whose AudioManager is driven directly, then reads the results from
 * PlayerPrefs, the volumes of the music and effect sources, the listener's pause flag and the
 * AudioModule's record of plays. Each test calls Load itself, because the stored settings take
 * effect when the manager is created: a test that needs certain preferences must write them first.
 * The mix window and the fades advance through Step, so the frame counts in the tests are part of
 * what they check.
 */
#include <functional>
#include <string>
#include <vector>

#include "FrameworkScene.hpp"

namespace starlock::test {
namespace {

using engine::AudioModule;
using engine::Log;
using engine::PlayerPrefs;

// "silent" is a known sound with an empty clip list, which is a different case from a name that is
// not listed at all.
constexpr const char* kAudioScene = R"({"name": "inline", "objects": [
  {"name": "Audio", "components": [
    {"type": "AudioSource", "fields": {"playOnAwake": false}},
    {"type": "AudioManager", "fields": {
      "sounds": [{"name": "star", "clips": ["sounds/star.wav"]}, {"name": "silent", "clips": []}],
      "tracks": [{"name": "menu", "track": "sounds/music_menu.ogg"}]}}]}]})";

class AudioManagerTest : public FrameworkScene {
protected:
    // Must return void for ASSERT_NE to compile; the assertion leaves this helper, not the calling
    // test.
    void Load() {
        Build(kAudioScene);
        audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
    }
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, FirstRunStoresBothVolumesAndReadsTheDefaults) {
    EXPECT_FALSE(PlayerPrefs::HasKey("Music Volume"));
    Load();
    // The fallback of -1 tells a stored 1.0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetFloat("Music Volume", -1), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("SFX Volume", -1), 1.0f);
    EXPECT_FALSE(AudioManager::IsMute());
    EXPECT_FALSE(PlayerPrefs::HasKey("IsMute"));
    EXPECT_EQ(audio->sfx.Get(), audio->gameObject()->GetComponents<engine::AudioSource>()[0]);
    EXPECT_NE(audio->music.Get(), audio->sfx.Get());
}

TEST_F(AudioManagerTest, StoredSettingsAreAppliedAtCreation) {
    PlayerPrefs::SetFloat("Music Volume", 0.25f);
    PlayerPrefs::SetFloat("SFX Volume", 0.5f);
    PlayerPrefs::SetInt("IsMute", 1);
    Load();
    EXPECT_FLOAT_EQ(audio->music->volume, 0.25f);
    EXPECT_FLOAT_EQ(audio->sfx->volume, 0.5f);
    EXPECT_TRUE(engine::AudioListener::pause());
}

TEST_F(AudioManagerTest, ShotPlaysASoundOncePerMixWindow) {
    Load();
    audio->Shot("star");
    audio->Shot("star");
    audio->Shot("star");
    EXPECT_EQ(AudioModule::PlayCount("sounds/star.wav"), 1);

    // The suppressed shot at 0.04 s must not extend the window: two more steps reach 0.08 s,
    // counted from the first shot, and the sound plays again.
    Step(2, 0.02f);  // 0.04 s: the window is still open
    audio->Shot("star");
    EXPECT_EQ(AudioModule::PlayCount("sounds/star.wav"), 1);

    Step(2, 0.02f);  // past 0.05 s: a new window
    audio->Shot("star");
    EXPECT_EQ(AudioModule::PlayCount("sounds/star.wav"), 2);
}

TEST_F(AudioManagerTest, UnknownAndEmptySoundsPlayNothing) {
    Load();
    audio->Shot("nothing");
    audio->Shot("silent");
    EXPECT_TRUE(AudioModule::Plays().empty());
    EXPECT_TRUE(AudioManager::mixBuffer.empty());
    EXPECT_TRUE(Log::Texts(engine::LogLevel::Warning).empty());
}

TEST_F(AudioManagerTest, SoundToggleStoresTheVolumes) {
    Load();
    struct Case {
        std::function<void(AudioManager&)> act;
        std::string key;
        float stored;
    };
    // The rows run in order on one manager. Passing true silences, and false gives a fixed level
    // rather than the earlier one: music started at 1.0 but comes back at 0.5.
    const std::vector<Case> cases = {
        {[](AudioManager& a) { a.MusicOn(true); }, "Music Volume", 0.0f},
        {[](AudioManager& a) { a.MusicOn(false); }, "Music Volume", 0.5f},
        {[](AudioManager& a) { a.EffectOn(true); }, "SFX Volume", 0.0f},
        {[](AudioManager& a) { a.EffectOn(false); }, "SFX Volume", 1.0f},
    };
    for (const auto& c : cases) {
        c.act(*audio);
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1), c.stored) << c.key;
        const float applied = c.key == "Music Volume" ? audio->music->volume : audio->sfx->volume;
        EXPECT_FLOAT_EQ(applied, c.stored) << c.key;
    }
}

TEST_F(AudioManagerTest, MuteStoresTheFlagAndPausesEverything) {
    Load();
    audio->Mute(true);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_EQ(PlayerPrefs::GetInt("IsMute"), 1);
    audio->Mute(false);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(PlayerPrefs::GetInt("IsMute"), 0);
}

TEST_F(AudioManagerTest, MusicCrossFadesInRealTimeAndAnUnknownTrackStopsIt) {
    Load();
    // With game time stopped, the fades below can progress only on unscaled time.
    engine::Time::timeScale = 0;
    audio->PlayMusic("menu");
    EXPECT_EQ(audio->currentTrack, "menu");
    Step(10);  // fading in: below 0.3 of the full level
    EXPECT_TRUE(audio->music->isPlaying());
    EXPECT_LT(audio->music->volume, 0.3f);
    // 25 steps of 1/60 s make about 0.42 s, by which time the fade-in is over.
    Step(15);
    EXPECT_FLOAT_EQ(audio->music->volume, 1.0f);
    EXPECT_TRUE(audio->music->loop);

    audio->PlayMusic("no such track");
    // The requested name is recorded even when no track matches it.
    EXPECT_EQ(audio->currentTrack, "no such track");
    Step(12);  // 0.2 s of the 0.3 s fade-out
    EXPECT_TRUE(audio->music->isPlaying());
    EXPECT_LE(audio->music->volume, 0.3f);
    Step(12);
    EXPECT_FALSE(audio->music->isPlaying());
}

}  // namespace
}  // namespace starlock::test
