#pragma once
/// The cross-promotion list: the makers' other games, as remote configuration supplies it.

#include <string>
#include <vector>

#include "engine/Json.hpp"

namespace starlock {

/// One promoted game.
struct MoregameInfor {
    std::string GameName;
    /// Address of the icon image (an address without a scheme names an image bundled with the game).
    std::string IconLink;
    /// The game's store page address, or its application id.
    std::string GameLink;
    /// Address of the full-screen promotion image; empty when the game has none.
    std::string FullLink;
    /// Candidate for the featured game.
    bool Feature = false;
    bool operator==(const MoregameInfor&) const = default;
};

/// The list document: {"Moregames": [ {...}, ... ]}.
struct MoregameInfors {
    std::vector<MoregameInfor> Moregames;

    engine::Json ToJson() const;
    /// Reads a list document. False with one warning in `warning` when the text is no such
    /// document (not JSON, too deep, not an object, "Moregames" not a list, more than 100 games,
    /// an entry of the wrong shape); `out` is left untouched then.
    static bool FromJson(const std::string& text, MoregameInfors& out, std::string& warning);
};

}  // namespace starlock
