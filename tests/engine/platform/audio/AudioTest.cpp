#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/AudioListener.hpp"
#include "engine/AudioModule.hpp"
#include "engine/AudioSource.hpp"
#include "engine/GameObject.hpp"
#include "engine/Time.hpp"
#include "tests/engine/platform/render/RenderFixture.hpp"

using namespace engine;
using namespace starlock_test;

namespace {
const char* kScene = R"({"name": "Sounds", "objects": [
  {"name": "AudioManager", "components": [
    {"type": "AudioSource", "fields": {"clip": "sounds/music_level.ogg", "loop": true, "volume": 0.5}},
    {"type": "AudioSource", "fields": {"playOnAwake": false, "volume": 0.8}},
    {"type": "AudioListener"}]}]})";
}

class AudioTest : public PlatformFixture {
protected:
    AudioSource* Music() { return GameObject::Find("AudioManager")->GetComponents<AudioSource>()[0]; }
    AudioSource* Effects() { return GameObject::Find("AudioManager")->GetComponents<AudioSource>()[1]; }
};

TEST_F(AudioTest, MusicStartsOnCreationAndLoops) {
    Load(kScene);
    EXPECT_EQ(AudioModule::PlayCount("sounds/music_level.ogg"), 1);
    EXPECT_TRUE(Music()->isPlaying());
    ASSERT_GT(Music()->clip->length, 1.0f);  // measured from the OGG headers, no device needed
    eng->RunFrames(static_cast<int>(Music()->clip->length * 60) + 30);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_EQ(AudioModule::PlayCount("sounds/music_level.ogg"), 1);
    Music()->Stop();
    EXPECT_FALSE(Music()->isPlaying());
    const AudioPlay& play = AudioModule::Plays().at(0);
    EXPECT_EQ(play.source, "AudioManager");
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.volume, 0.5f);
}

TEST_F(AudioTest, OneShotsOverlapAndAreCounted) {
    Load(kScene);
    auto star = Asset<AudioClip>::Load("sounds/star.wav");
    ASSERT_TRUE(star);
    EXPECT_FALSE(star->placeholder);
    EXPECT_GT(star->length, 0.0f);
    Effects()->PlayOneShot(star);
    Effects()->PlayOneShot(star, 0.5f);
    eng->Frame(0.01f);
    Effects()->PlayOneShot(Asset<AudioClip>::Load("sounds/jump.wav"));
    EXPECT_EQ(AudioModule::PlayCount("sounds/star.wav"), 2);
    EXPECT_EQ(AudioModule::PlayCount("sounds/jump.wav"), 1);
    EXPECT_EQ(AudioModule::PlayCount("sounds/boom.wav"), 0);
    const auto& plays = AudioModule::Plays();
    ASSERT_EQ(plays.size(), 4u);  // the music, then the three effects
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.8f);
    EXPECT_FLOAT_EQ(plays[2].volume, 0.4f);
    EXPECT_FALSE(Effects()->isPlaying());  // one-shots are not the source's main clip
    Effects()->mute = true;
    Effects()->PlayOneShot(star);
    EXPECT_TRUE(AudioModule::Plays().back().muted);
    EXPECT_EQ(AudioModule::PlayCount("sounds/star.wav"), 3);
}

TEST_F(AudioTest, AClipPlaysForItsLengthInRealTimeAndPauseHoldsIt) {
    Load(kScene);
    AudioSource* fx = Effects();
    fx->SetClip(Asset<AudioClip>::Load("sounds/boom.wav"));
    float length = fx->clip->length;
    ASSERT_GT(length, 0.1f);
    fx->Play();
    Time::timeScale = 0;  // a paused game does not stop sounds
    int frames = static_cast<int>(length / 0.02f);
    eng->RunFrames(frames - 2, 0.02f);
    EXPECT_TRUE(fx->isPlaying());
    AudioListener::SetPause(true);
    eng->RunFrames(100, 0.02f);
    EXPECT_TRUE(AudioListener::pause());
    AudioListener::SetPause(false);
    EXPECT_TRUE(fx->isPlaying());
    eng->RunFrames(4, 0.02f);
    EXPECT_FALSE(fx->isPlaying());
    // Pausing the source itself.
    fx->Play();
    fx->Pause();
    EXPECT_FALSE(fx->isPlaying());
    eng->RunFrames(frames + 10, 0.02f);
    fx->UnPause();
    EXPECT_TRUE(fx->isPlaying());
}

TEST_F(AudioTest, DisablingTheSourceStopsIt) {
    Load(kScene);
    EXPECT_TRUE(Music()->isPlaying());
    Music()->SetEnabled(false);
    EXPECT_FALSE(Music()->isPlaying());
    Music()->SetEnabled(true);  // playOnAwake plays again on enable
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_EQ(AudioModule::PlayCount("sounds/music_level.ogg"), 2);
}

TEST_F(AudioTest, DummyDriverIsAWarningNotAFailure) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioModule module(true);  // as the window would open it
    EXPECT_FALSE(module.hasDevice());
    for (const std::string& w : Log::Texts(LogLevel::Error)) ADD_FAILURE() << w;
}
