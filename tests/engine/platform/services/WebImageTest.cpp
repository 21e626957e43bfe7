// Downloaded images: decoded in full and within the pixel cap before they are shown or cached, so
// a huge or garbled icon costs neither memory nor a placeholder on every start.

#include "engine/WebImage.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Background.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/SafeFile.hpp"
#include "engine/Screenshot.hpp"
#include "support/SceneFixture.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;

// Saves a solid-colour image through Screenshot::SavePng and returns the file's bytes, so the
// tests start from a real PNG. The size is part of the file name, which keeps two sizes made in
// one directory apart.
std::string Png(const TempDir& dir, int width, int height) {
    ScreenImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 0x7f);
    const fs::path file = dir / ("image-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    std::string why;
    EXPECT_TRUE(Screenshot::SavePng(image, file.string(), &why)) << why;
    return ReadFile(file);
}

// The same PNG with the bytes of its image data overwritten: the chunks are whole, the pixels are not.
std::string Garbled(std::string png) {
    const size_t at = png.find("IDAT");
    // Skips the four letters of the chunk type and overwrites at most 40 bytes. The last 12 bytes
    // are left alone because they are the closing IEND chunk. The PNG has to contain an IDAT chunk
    // for the offset to mean anything.
    for (size_t i = at + 4; i < at + 4 + 40 && i < png.size() - 12; ++i) png[i] = static_cast<char>(0xA5 ^ i);
    return png;
}

// One input for Decode. The said text is a fragment looked for in the failure message, so rows
// that decode leave it empty.
struct DecodeCase {
    std::string name;
    std::string bytes;
    bool decodes;
    const char* said;
};

TEST(WebImageTest, OnlyWholeImagesWithinThePixelCapDecode) {
    TempDir dir;
    const std::string good = Png(dir, 64, 32);
    // The cap counts pixels, not bytes: 2048 x 2048 is exactly 4194304 and passes, while one more
    // column makes 4196352 and fails.
    const std::vector<DecodeCase> cases = {
        {"good", good, true, ""},
        {"at the cap", Png(dir, 2048, 2048), true, ""},
        {"over the cap", Png(dir, 2049, 2048), false, "larger than the 4194304 allowed"},
        {"garbled pixels", Garbled(good), false, "corrupt PNG"},
        {"cut short", good.substr(0, good.size() / 2), false, "corrupt PNG"},
        {"not a PNG", "<html>", false, "not a PNG image"},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        std::shared_ptr<Texture> texture = WebImage::Decode(c.bytes, why);
        EXPECT_EQ(texture != nullptr, c.decodes) << why;
        if (texture) {
            // Four bytes a pixel, so the 64x32 image must hold 8192.
            EXPECT_EQ(texture->rgba.size(), static_cast<size_t>(texture->width) * texture->height * 4);
            EXPECT_FALSE(texture->placeholder);
        } else {
            EXPECT_NE(why.find(c.said), std::string::npos) << why;
        }
    }
}

TEST(WebImageTest, AnImageThatDoesNotDecodeIsNeverCached) {
    TempDir dir;
    PlayerPrefs::Open(dir / "data" / "prefs.json");
    const std::string good = Png(dir, 16, 16);
    testsupport::WriteFile(dir / "garbled.png", Garbled(good));
    testsupport::WriteFile(dir / "good.png", good);
    // Runs one load to its end. The callback writes to a local by reference, so the poll has to
    // deliver it before the lambda returns; a callback that never came would read as not shown.
    const auto load = [](const std::string& url) {
        bool shown = false;
        WebImage::Load(
            url, [&](std::shared_ptr<Texture> texture, const std::string&) { shown = texture != nullptr; });
        Background::Poll(true);
        return shown;
    };
    const std::string garbled = "file://" + (dir / "garbled.png").string();
    EXPECT_FALSE(load(garbled));
    EXPECT_FALSE(fs::exists(PlayerPrefs::CacheFolder() / "icons" / WebImage::CacheName(garbled)));
    const std::string url = "file://" + (dir / "good.png").string();
    EXPECT_TRUE(load(url));
    const fs::path cached = PlayerPrefs::CacheFolder() / "icons" / WebImage::CacheName(url);
    // The cache keeps the fetched bytes as they were, with no re-encoding.
    EXPECT_EQ(ReadFile(cached), good);
    // A cached copy damaged since is dropped, and the image is fetched again.
    testsupport::WriteFile(cached, Garbled(good));
    // With the source gone a new fetch cannot succeed, so a true result here could only come from
    // the damaged copy.
    fs::remove(dir / "good.png");
    EXPECT_FALSE(load(url));
    EXPECT_FALSE(fs::exists(cached));
    // The preferences and the log outlive the test, so both are reset before the temporary
    // directory goes.
    PlayerPrefs::OpenInMemory();
    Log::Clear();
}

TEST(WebImageTest, AFullDiskLosesOnlyTheCacheNotTheImage) {
    TempDir dir;
    PlayerPrefs::Open(dir / "data" / "prefs.json");
    const std::string png = Png(dir, 16, 16);
    testsupport::WriteFile(dir / "icon.png", png);
    const std::string url = "file://" + (dir / "icon.png").string();
    Log::Clear();
    // The hook returns the errno a step should fail with, and 0 lets it proceed. It is set after
    // the source image is written, so the load is what meets the full disk.
    SetSafeWriteFaultHook(
        [](SafeWriteStep step, const fs::path&) { return step == SafeWriteStep::Write ? ENOSPC : 0; });
    bool shown = false;
    WebImage::Load(url,
                   [&](std::shared_ptr<Texture> texture, const std::string&) { shown = texture != nullptr; });
    Background::Poll(true);
    // Removed before the ASSERT below, which can leave the test early and would carry the fault
    // into later tests.
    SetSafeWriteFaultHook({});
    EXPECT_TRUE(shown);
    EXPECT_FALSE(fs::exists(dir / "data" / "icons" / WebImage::CacheName(url)));
    ASSERT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(Log::Texts(LogLevel::Warning)[0].find("No space left on device"), std::string::npos);
    PlayerPrefs::OpenInMemory();
    Log::Clear();
}

}  // namespace
}  // namespace engine
