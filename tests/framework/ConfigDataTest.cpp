// The older promotion strip's record: read from JSON, written back, and bad documents refused
// whole with one warning.

#include <gtest/gtest.h>

#include <string>

#include "framework/ConfigData.hpp"

namespace starlock {
namespace {

TEST(ConfigData, ReadsTheFeaturedGameAndTheListAndWritesThemBack) {
    ConfigData data;
    std::string warning;
    // The second game's null name and the featured game's absent cover both read as empty strings
    // instead of failing the document.
    ASSERT_TRUE(
        ConfigData::FromJson(R"({"featured": {"bundleID": "com.quorvant.skyhop", "name": "Skyhop Rally",
        "icon": "sprites/promo_skyhop.png"},
        "moreGames": [{"bundleID": "com.quorvant.gemtide", "name": "Gem Tide", "icon": "i.png", "cover": "c.png"},
                      {"bundleID": "com.quorvant.orbitbakery", "name": null}]})",
                             data, warning))
        << warning;
    EXPECT_EQ(data.featured.name, "Skyhop Rally");
    EXPECT_EQ(data.featured.cover, "");
    ASSERT_EQ(data.moreGames.size(), 2u);
    EXPECT_EQ(data.moreGames[0].cover, "c.png");
    EXPECT_EQ(data.moreGames[1].name, "");
    ConfigData again;
    ASSERT_TRUE(ConfigData::FromJson(data.ToJson().dump(), again, warning));
    EXPECT_EQ(again.featured, data.featured);
    EXPECT_EQ(again.moreGames, data.moreGames);
    // The record still holds two games from the round trip, so an empty list here shows that a
    // successful read replaces old content rather than merging into it.
    ASSERT_TRUE(ConfigData::FromJson("{}", again, warning));  // an empty document is an empty strip
    EXPECT_TRUE(again.moreGames.empty());
}

TEST(ConfigData, ABadDocumentLeavesTheRecordAsItWasWithOneWarning) {
    // 101 empty objects, one over the limit of 100; the comma is left out before the first.
    const std::string many = [] {
        std::string s = R"({"moreGames": [)";
        for (int i = 0; i < 101; ++i) s += std::string(i ? "," : "") + "{}";
        return s + "]}";
    }();
    // Balanced brackets, so the syntax is correct, but 40 levels are refused as invalid JSON
    // before the array-instead-of-object check is reached.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    // A 3000-character icon gets the same message as a value of the wrong type. Game indexes in
    // the warnings count from 0.
    const struct {
        std::string text, warning;
    } cases[] = {
        {"", "promotion strip: not valid JSON"},
        {"<html>503</html>", "promotion strip: not valid JSON"},
        {"[1, 2]", "promotion strip: a JSON array instead of an object"},
        {deep, "promotion strip: not valid JSON"},
        {R"({"moreGames": {"a": 1}})", "promotion strip: 'moreGames' is not a list"},
        {R"({"moreGames": [3]})", "promotion strip: game 0 is not an object"},
        {R"({"featured": {"bundleID": 7}})", "promotion strip: featured: 'bundleID' is not a string"},
        {R"({"moreGames": [{"icon": ")" + std::string(3000, 'x') + R"("}]})",
         "promotion strip: game 0: 'icon' is not a string"},
        {many, "promotion strip: more than 100 games"},
    };
    for (const auto& c : cases) {
        ConfigData data;
        // Set beforehand so that a partial write or a reset by the failed read would show.
        data.featured.name = "kept";
        std::string warning;
        EXPECT_FALSE(ConfigData::FromJson(c.text, data, warning)) << c.text.substr(0, 40);
        // rfind from position 0 is a starts-with test, so a warning may carry further detail after
        // the expected text.
        EXPECT_EQ(warning.rfind(c.warning, 0), 0u) << warning;
        EXPECT_EQ(data.featured.name, "kept");
    }
}

}  // namespace
}  // namespace starlock
