#pragma once
/// The record of the older cross-promotion strip: a featured game and a list of further games,
/// exchanged as JSON {"featured": {...}, "moreGames": [{...}, ...]}.

#include <string>
#include <vector>

#include "engine/Json.hpp"

namespace starlock {

/// One game of the strip.
struct MoreGameInfo {
    /// The game's application id (its store page is "market://details?id=" + bundleID).
    std::string bundleID;
    std::string name;
    /// Address of the icon image (an address without a scheme names a bundled image).
    std::string icon;
    /// Not used by the strip.
    std::string cover;
    bool operator==(const MoreGameInfo&) const = default;
};

struct ConfigData {
    MoreGameInfo featured;
    std::vector<MoreGameInfo> moreGames;

    engine::Json ToJson() const;
    /// Reads a strip document. False with one warning in `warning` when the text is no such
    /// document (not JSON, too deep, not an object, a game that is not an object of strings,
    /// more than 100 games); `out` is left untouched then. Missing keys read as empty.
    static bool FromJson(const std::string& text, ConfigData& out, std::string& warning);
};

}  // namespace starlock
