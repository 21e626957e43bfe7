// The game-controller mapping file: read under a byte cap, at most kMaxLines mappings kept, comments
// and junk lines skipped, so a huge file costs neither memory nor a long start.

#include "engine/ControllerMappings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Log.hpp"
#include "support/SceneFixture.hpp"

namespace engine {
namespace {

// The number goes into the id as eight hex digits, so different values of i give different
// mappings. The id is 8 + 8 + 16 = 32 characters, which leaves room in the 40-byte buffer for the
// terminating zero.
std::string Mapping(int i) {
    char guid[40];
    std::snprintf(guid, sizeof guid, "03000000%08x0000000000000000", static_cast<unsigned>(i));
    return std::string(guid) + ",Pad " + std::to_string(i) + ",a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,";
}

TEST(ControllerMappingsTest, KeepsMappingLinesUpToTheCap) {
    std::string text =
        "# comment\n\n   \n" + Mapping(1) + "\r\n" + std::string(5000, 'x') + "\n" + Mapping(2);
    // The explicit length of 8 keeps the zero byte inside the string; built from the bare literal,
    // it would end after "bad".
    text += "\n" + std::string("bad\0line", 8) + "\n";
    std::size_t dropped = 0;
    EXPECT_EQ(ControllerMappings::Limit(text, &dropped), Mapping(1) + "\n" + Mapping(2) + "\n");
    // Junk, blank and comment lines do not count as dropped; only mappings past the cap do, as the
    // second half shows.
    EXPECT_EQ(dropped, 0u);

    std::string many;
    for (int i = 0; i < 300000; ++i) many += Mapping(i) + "\n";
    const std::string kept = ControllerMappings::Limit(many, &dropped);
    EXPECT_EQ(static_cast<size_t>(std::count(kept.begin(), kept.end(), '\n')), ControllerMappings::kMaxLines);
    EXPECT_EQ(dropped, 300000u - ControllerMappings::kMaxLines);
}

TEST(ControllerMappingsTest, AFileOverTheByteCapIsNotReadAndOneOverTheLineCapIsCut) {
    testsupport::TempDir dir;
    Log::Clear();
    const auto big = dir / "big.txt";
    testsupport::WriteFile(big, std::string(ControllerMappings::kMaxBytes + 1, '#'));
    ControllerMappings::LoadFile(big.string());
    ASSERT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(Log::Texts(LogLevel::Warning)[0].find("are not read"), std::string::npos);

    // Clearing the log again lets the next check count the warnings of the second file alone.
    Log::Clear();
    std::string many;
    // Ten mappings over the cap, which is the number the warning must give.
    for (size_t i = 0; i < ControllerMappings::kMaxLines + 10; ++i)
        many += Mapping(static_cast<int>(i)) + "\n";
    const auto lines = dir / "lines.txt";
    testsupport::WriteFile(lines, many);
    ControllerMappings::LoadFile(lines.string());
    ASSERT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(Log::Texts(LogLevel::Warning)[0].find("10 more are ignored"), std::string::npos)
        << Log::Texts(LogLevel::Warning)[0];
    Log::Clear();
}

}  // namespace
}  // namespace engine
