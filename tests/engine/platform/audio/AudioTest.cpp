/*
 * Checks sound through the record of plays that the audio module keeps, so most tests need no
 * sound device. A scene with one music source and one effects source is loaded, frames are run,
 * and the tests read that record and whether a source is still playing. Clip lengths come from
 * file headers and are compared with a full SDL decode and with WAV files built here byte by byte.
 * The device tests choose an SDL driver through the environment, which has to happen before the
 * module is constructed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/AudioListener.hpp"
#include "engine/AudioModule.hpp"
#include "engine/AudioSource.hpp"
#include "engine/GameObject.hpp"
#include "engine/Time.hpp"
#include "platform/audio/MixerApi.hpp"
#include "tests/engine/platform/render/RenderFixture.hpp"

using namespace engine;
using namespace starlock_test;

namespace {
// The order of the two sources matters, because the fixture finds them by index. Only the first
// plays on its own, so a freshly loaded scene has exactly one play on record.
const char* kScene = R"({"name": "Sounds", "objects": [
  {"name": "AudioManager", "components": [
    {"type": "AudioSource", "fields": {"clip": "sounds/music_level.ogg", "loop": true, "volume": 0.5}},
    {"type": "AudioSource", "fields": {"playOnAwake": false, "volume": 0.8}},
    {"type": "AudioListener"}]}]})";
}

class AudioTest : public PlatformFixture {
protected:
    // Looks the object up anew on each call, so the scene must have been loaded before.
    AudioSource* Music() { return GameObject::Find("AudioManager")->GetComponents<AudioSource>()[0]; }
    AudioSource* Effects() { return GameObject::Find("AudioManager")->GetComponents<AudioSource>()[1]; }
};

TEST_F(AudioTest, MusicStartsOnCreationAndLoops) {
    Load(kScene);
    EXPECT_EQ(AudioModule::PlayCount("sounds/music_level.ogg"), 1);
    EXPECT_TRUE(Music()->isPlaying());
    ASSERT_GT(Music()->clip->length, 1.0f);  // measured from the OGG headers, no device needed
    // Counting 60 frames to the second, this runs about half a second past the end of the clip, so
    // the loop must have come round once.
    eng->RunFrames(static_cast<int>(Music()->clip->length * 60) + 30);
    EXPECT_TRUE(Music()->isPlaying());
    // Coming round in a loop is not a new play, so the count stays at 1.
    EXPECT_EQ(AudioModule::PlayCount("sounds/music_level.ogg"), 1);
    Music()->Stop();
    EXPECT_FALSE(Music()->isPlaying());
    const AudioPlay& play = AudioModule::Plays().at(0);
    EXPECT_EQ(play.source, "AudioManager");
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.volume, 0.5f);
}

// The recorded volume is the source's volume times the one given to PlayOneShot: 0.8 * 1 = 0.8 for
// the first star and 0.8 * 0.5 = 0.4 for the second.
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
    // A muted sound is still recorded and counted; only its flag tells the difference.
    EXPECT_TRUE(AudioModule::Plays().back().muted);
    EXPECT_EQ(AudioModule::PlayCount("sounds/star.wav"), 3);
}

TEST_F(AudioTest, AClipPlaysForItsLengthInRealTimeAndPauseHoldsIt) {
    Load(kScene);
    AudioSource* fx = Effects();
    fx->SetClip(Asset<AudioClip>::Load("sounds/boom.wav"));
    float length = fx->clip->length;
    // The frame count below has 2 taken off it, so the clip must last at least a few steps of 0.02
    // s.
    ASSERT_GT(length, 0.1f);
    fx->Play();
    Time::timeScale = 0;  // a paused game does not stop sounds
    // Rounded down, so stopping two frames early is surely before the end. A clip of 0.51 s gives
    // 25 frames: 23 of them reach 0.46 s, and the four run after the pause reach 0.54 s, past the
    // end.
    int frames = static_cast<int>(length / 0.02f);
    eng->RunFrames(frames - 2, 0.02f);
    EXPECT_TRUE(fx->isPlaying());
    AudioListener::SetPause(true);
    // Two seconds pass while the listener is paused. None of it may count towards the clip, or the
    // four frames further down would prove nothing.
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
    // Longer than the whole clip, so a source that kept counting while paused would have finished
    // and could not go on after UnPause.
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
    // One play from loading the scene and one from enabling the source again.
    EXPECT_EQ(AudioModule::PlayCount("sounds/music_level.ogg"), 2);
}

TEST_F(AudioTest, DummyDriverIsAWarningNotAFailure) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL picks its driver when audio is opened, so the variable has to be set before this line.
    AudioModule module(true);  // as the window would open it
    EXPECT_FALSE(module.hasDevice());
    for (const std::string& w : Log::Texts(LogLevel::Error)) ADD_FAILURE() << w;
}

namespace {

// WAV numbers are stored with the lowest byte first: Le(22050, 4) gives the bytes 22 56 00 00 in
// hex. Bits that do not fit into the given number of bytes are dropped.
std::string Le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 255));
    return s;
}

/// A WAV file of the given chunks (each already framed).
std::string Riff(const std::string& chunks) {
    // The size field counts the four letters "WAVE" and the chunks, but not the eight bytes before
    // them.
    return "RIFF" + Le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}
// The id must have four characters, hence the space in "fmt ". No pad byte follows an odd body, so
// chunks with something after them are given even ones here.
std::string Chunk(const char* id, const std::string& body) {
    return std::string(id, 4) + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
}
std::string Format(int tag, int channels, int rate, int bits) {
    // Bytes for one sample across all channels: 1 channel of 16 bits gives 2, and at 22050 Hz a
    // byte rate of 44100.
    const int align = channels * bits / 8;
    return Chunk("fmt ", Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) +
                             Le(bits, 2));
}

// The file is closed at the end of the write statement, so the returned path can be loaded
// straight away.
std::string TempSound(const std::string& name, const std::string& bytes) {
    auto path = std::filesystem::temp_directory_path() / ("starlock_clip_" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

}  // namespace

// Clips are measured from their headers; the samples wait for the first play through a device.
TEST_F(AudioTest, ClipsAreMeasuredFromTheirHeadersAsADecodeWouldMeasureThem) {
    int measured = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(STARLOCK_ASSET_DIR) + "/sounds")) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().string());
        auto clip = Asset<AudioClip>::Load("sounds/" + entry.path().filename().string());
        ASSERT_FALSE(clip->placeholder);
        SDL_AudioSpec decoded;
        Uint8* samples = nullptr;
        Uint32 bytes = 0;
        ASSERT_TRUE(SDL_LoadWAV(entry.path().c_str(), &decoded, &samples, &bytes)) << SDL_GetError();
        // Bytes divided by the size of one frame: in 16-bit stereo a frame takes 4 bytes, so 44100
        // bytes are 11025 frames.
        const double frames = double(bytes) / (SDL_AUDIO_BITSIZE(decoded.format) / 8 * decoded.channels);
        SDL_FreeWAV(samples);
        EXPECT_EQ(clip->frequency, decoded.freq);
        EXPECT_EQ(clip->channels, decoded.channels);
        EXPECT_NEAR(clip->length, frames / decoded.freq, 1e-6);
        ++measured;
    }
    // Keeps the comparison from passing on a folder with few or no WAV files.
    EXPECT_GT(measured, 5);
    // A header that is wrong is a load warning, as a failed decode was.
    const std::string pcm = Format(1, 1, 22050, 16);
    struct Case {
        std::string bytes;
        std::string reason;
        float length;  // when it loads
    };
    // An empty reason means the clip must load with the given length; otherwise the one warning
    // must contain the reason. At 2 bytes a sample, 4410 samples at 22050 Hz last 0.2 s. The cut
    // file announces 11025 samples, but after its 44 header bytes only 2205 remain, so its length
    // is 0.1 s, without a warning.
    const Case cases[] = {
        {Riff(pcm + Chunk("data", std::string(22050 * 2, '\0'))), "", 1.0f},
        {Riff(pcm + Chunk("LIST", "abcd") + Chunk("data", std::string(4410 * 2, '\0'))), "", 0.2f},
        {Riff(pcm + Chunk("data", std::string(11025 * 2, '\0'))).substr(0, 44 + 2205 * 2), "", 0.1f},  // cut
        {Riff(Chunk("fmt ", "short")), "format chunk is cut short", 0},
        {Riff(Chunk("data", "xxxx") + pcm), "sound data before its format", 0},
        {Riff(Format(1, 1, 22050, 12) + Chunk("data", "xxxx")), "12-bit samples", 0},
        {Riff(Format(1, 0, 22050, 16) + Chunk("data", "xxxx")), "no channels", 0},
        {Riff(pcm), "no sound data", 0},
        {Riff(Format(0x55, 1, 22050, 16) + Chunk("data", "xxxx")), "corrupt WAV (", 0},  // left to SDL
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets a path of its own, so a clip cached for one case cannot be returned for
        // the next.
        const std::string path = TempSound(std::to_string(i++) + ".wav", c.bytes);
        SCOPED_TRACE(path + " " + c.reason);
        Log::Clear();
        auto clip = Asset<AudioClip>::Load(path);
        EXPECT_EQ(clip->placeholder, !c.reason.empty());
        if (c.reason.empty()) {
            EXPECT_NEAR(clip->length, c.length, 1e-6);
            EXPECT_TRUE(Log::Texts(LogLevel::Warning).empty());
        } else {
            ASSERT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
            EXPECT_NE(Log::Texts(LogLevel::Warning)[0].find(c.reason), std::string::npos)
                << Log::Texts(LogLevel::Warning)[0];
        }
    }
}

// The mixer is opened with the first device. SDL's "disk" driver is a real device that writes
// the mix to a file: the clip is decoded on its first play, without a warning.
TEST_F(AudioTest, ADeviceOpensTheMixerAndDecodesOnFirstPlay) {
    const auto out = std::filesystem::temp_directory_path() / "starlock_disk_audio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        // The module is destroyed at the end of this block, so a warning given while it closes is
        // caught by the check after it as well.
        AudioModule module(true);
        ASSERT_TRUE(module.hasDevice());
        GameObject* go = GameObject::Create("Speaker");
        go->AddComponent<AudioSource>()->PlayOneShot(Asset<AudioClip>::Load("sounds/star.wav"));
        for (int i = 0; i < 10; ++i) eng->Frame(1.0f / 60);
    }
    for (const std::string& w : Log::Texts(LogLevel::Warning)) ADD_FAILURE() << w;
}

// Without the mixer library there is no device: sounds are counted, not heard, after one warning.
TEST_F(AudioTest, WithoutTheMixerLibrarySoundsAreCountedNotHeard) {
    // Has to come before the module is constructed. The disk driver is chosen again because it
    // does yield a device when the mixer loads, which leaves the missing library as the reason for
    // having none.
    platform::UseMixerLibrary("libstarlock-no-such-mixer.so.0");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (std::filesystem::temp_directory_path() / "starlock_disk_audio2.raw").c_str(),
           1);
    AudioModule module(true);
    EXPECT_FALSE(module.hasDevice());
    ASSERT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(Log::Texts(LogLevel::Warning)[0].find("sound mixer cannot be loaded"), std::string::npos);
    GameObject* go = GameObject::Create("Speaker");
    go->AddComponent<AudioSource>()->PlayOneShot(Asset<AudioClip>::Load("sounds/star.wav"));
    EXPECT_EQ(AudioModule::PlayCount("sounds/star.wav"), 1);
}
