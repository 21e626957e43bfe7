#pragma once
/// A plain button that opens one game's store page.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class UpdateGames final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UpdateGames>& f) {
        f("androidPackage", &UpdateGames::androidPackage).Doc("store package name of the game");
        f("iosAppID", &UpdateGames::iosAppID).Doc("not used on this build");
        f.Method("OnPressMoreGameButton", &UpdateGames::OnPressMoreGameButton);
    }
    std::string androidPackage;
    /// Not used on this build.
    std::string iosAppID;
    void OnPressMoreGameButton();
};

}  // namespace starlock
