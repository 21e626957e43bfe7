/*
 * Checks that sprite, font and sound files which are absent, malformed or not regular files still
 * load, as placeholders, and leave a warning naming the file. Two helpers plant bad files, folders
 * and pipes in the temp directory, and the tests pass those paths to the loaders. The results are
 * judged by the placeholder flag, by the texts held in the shared log, and by drawing or playing
 * the placeholder. Tests clear the log before a load whose warnings they count from zero. The last
 * test covers the mode that leaves most of an image unread until its pixels are needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "engine/AudioSource.hpp"
#include "engine/FileReader.hpp"
#include "engine/Graphics.hpp"
#include "engine/Screenshot.hpp"
#include "engine/SpriteRenderer.hpp"
#include "platform/render/AssetLoaders.hpp"
#include "tests/engine/platform/render/RenderFixture.hpp"

using namespace engine;
using namespace starlock_test;

namespace {

// The stream is a temporary, so it is flushed and closed at the end of its statement, before a
// loader can open the path. A file left by an earlier run is overwritten.
std::string TempFile(const std::string& name, const std::string& bytes) {
    auto path = std::filesystem::temp_directory_path() / ("starlock_missing_" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// A folder or a FIFO where an asset file should be (a FIFO with no writer used to hang the load).
std::string TempSpecial(const std::string& name, bool fifo) {
    auto path = std::filesystem::temp_directory_path() / ("starlock_missing_" + name);
    // mkfifo fails if the path exists, so a leftover from an earlier run has to go first. A path
    // that does not exist is no error here.
    std::filesystem::remove_all(path);
    if (fifo)
        ::mkfifo(path.c_str(), 0600);
    else
        std::filesystem::create_directories(path);
    return path.string();
}

// Builds just enough of a PNG for a loader to read a size from it; no valid image data follows.
std::string PngHeader(unsigned w, unsigned h) {
    // The explicit length keeps the zero bytes, which would otherwise end the string early.
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores sizes with the high byte first: 100000 is 0x000186A0 and goes out as 00 01 86 A0.
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s.push_back(char((v >> shift) & 255));
    s += std::string("\x08\x06\0\0\0", 5);
    s += "garbage after the header";
    return s;
}

int WarningsNaming(const std::string& file) {
    int n = 0;
    // The comparison adds 0 or 1, so a warning that repeats the file name still counts once.
    for (const std::string& w : Log::Texts(LogLevel::Warning)) n += w.find(file) != std::string::npos;
    return n;
}

}  // namespace

class MissingAssetsTest : public PlatformFixture {};

TEST_F(MissingAssetsTest, BadSpriteFilesGiveOneWarningAndAMagentaPlaceholder) {
    struct Case {
        std::string path;
        std::string reason;
    };
    // The helpers run while the array is built, so the planted files exist before the first load.
    // The 16x16 header passes the size check that 100000x16 fails, which brings the loader to the
    // broken data.
    const Case cases[] = {
        {"sprites/no_such_sprite.png", "file not found"},
        {TempFile("text.png", "this is not a picture at all, just some text"), "not a PNG"},
        {TempFile("huge.png", PngHeader(100000, 16)), "outside 1..8192"},
        {TempFile("corrupt.png", PngHeader(16, 16)), "corrupt PNG"},
        {TempSpecial("folder.png", false), "is a folder, not a file"},
        {TempSpecial("fifo.png", true), "is a pipe (FIFO), not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Log::Clear();
        auto sprite = Asset<Sprite>::Load(c.path);
        Asset<Sprite>::Load(c.path);  // cached: no second warning
        ASSERT_TRUE(sprite);
        EXPECT_TRUE(sprite->placeholder());
        EXPECT_EQ(WarningsNaming(c.path), 1);
        // Stops the test when the count is wrong, since the next check indexes the first warning.
        ASSERT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
        EXPECT_NE(Log::Texts(LogLevel::Warning)[0].find(c.reason), std::string::npos)
            << Log::Texts(LogLevel::Warning)[0];
    }
    // The placeholder is drawn magenta.
    GameObject* go = GameObject::Create("Broken");
    go->transform()->SetLocalScale({5, 5, 1});
    go->AddComponent<SpriteRenderer>()->sprite = Asset<Sprite>::Load("sprites/no_such_sprite.png");
    ScreenImage img = Screenshot::RenderFrame();
    // The pixel is the centre of the 1920x1080 frame; packed as RRGGBBAA, full red and blue
    // without green is magenta.
    EXPECT_EQ(img.Pixel(960, 540), 0xFF00FFFFu);
}

TEST_F(MissingAssetsTest, BadFontFallsBackAndStillDrawsText) {
    auto font = Assets::Load<Font>("fonts/NoSuchFont.ttf");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->placeholder);
    EXPECT_EQ(WarningsNaming("fonts/NoSuchFont.ttf"), 1);
    auto notAFont = Assets::Load<Font>(TempFile("font.ttf", "plain text pretending to be a font"));
    EXPECT_TRUE(notAFont->placeholder);
    DrawList list;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.font = font;
    c.text = "MMMM";
    c.fontSize = 100;
    c.dst = {0, 0, 1920, 1080};
    c.align = TextAlign::MiddleCenter;
    list.Add(c);
    // The 1920x1080 text box is drawn at half size, so its centre lands at (480, 270). The loop
    // scans that row from x = 300 to 659 and counts pixels whose top byte, red, is above 128.
    ScreenImage img = Screenshot::Render(list, 960, 540);
    int lit = 0;
    for (int x = 300; x < 660; ++x) lit += (img.Pixel(x, 270) >> 24) > 128;
    EXPECT_GT(lit, 10);
}

TEST_F(MissingAssetsTest, BadSoundIsSilentButCounted) {
    // Length 20 is 4 + 4 + 4 + 8 bytes, zeros included. The file starts like a WAV but holds junk
    // where its chunks should be.
    std::string corrupt = TempFile("bad.wav", std::string("RIFF\x10\0\0\0WAVEjunkjunk", 20));
    for (const std::string& path :
         {std::string("sounds/no_such_sound.wav"), corrupt, TempSpecial("folder.wav", false)}) {
        SCOPED_TRACE(path);
        Log::Clear();
        auto clip = Asset<AudioClip>::Load(path);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->placeholder);
        EXPECT_EQ(WarningsNaming(path), 1);
        GameObject* go = GameObject::Create("Speaker");
        auto* src = go->AddComponent<AudioSource>();
        src->PlayOneShot(clip);
        // Plays are counted by path, and SetUp clears them, so one PlayOneShot on a placeholder
        // must give exactly 1.
        EXPECT_EQ(AudioModule::PlayCount(path), 1);
    }
}

// A headless run without a screenshot reads only the ends of an image file when it loads: the
// size from the header, the end chunk to know the file is whole. The first draw reads the rest.
TEST_F(MissingAssetsTest, ImagesReadOnlyTheirEndsUntilFirstDrawn) {
    // Must be set before the load, because it decides how much of the file is read at that point.
    render::SetReadImageEndsOnly(true);
    const std::string file = std::string(STARLOCK_ASSET_DIR) + "/sprites/coin.png";
    std::string whole;
    ASSERT_EQ(ReadFile(file, whole), ReadStatus::Ok);
    auto sprite = Asset<Sprite>::Load(file);
    ASSERT_TRUE(sprite && sprite->texture);
    std::shared_ptr<Texture> t = sprite->texture;
    EXPECT_FALSE(t->placeholder);
    EXPECT_TRUE(t->encoded.empty());  // nothing but the ends was read
    EXPECT_TRUE(t->rgba.empty());
    std::string error;
    // Decodes the same file from memory as the yardstick for the size and pixels of the partly
    // read texture.
    auto full = render::DecodePngBytes(whole, &error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(t->width, full->width);
    EXPECT_EQ(t->height, full->height);
    // Brings in the pixels that the load left out; only after this can the two rgba buffers be
    // compared.
    ASSERT_TRUE(t->EnsurePixels());
    ASSERT_TRUE(full->EnsurePixels());
    EXPECT_EQ(t->rgba, full->rgba);
    // A file cut short is still a warning when it loads.
    Log::Clear();
    // Half the file keeps the header but loses the end chunk, so reading just the ends is enough
    // to notice.
    const std::string cut = TempFile("cut.png", whole.substr(0, whole.size() / 2));
    EXPECT_TRUE(Asset<Sprite>::Load(cut)->placeholder());
    EXPECT_EQ(WarningsNaming(cut), 1);
    // Switched back so that the mode does not carry over into later tests.
    render::SetReadImageEndsOnly(false);
}
