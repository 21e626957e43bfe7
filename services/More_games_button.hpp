#pragma once
/// A plain button that opens the makers' publisher search in the store.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class More_games_button final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<More_games_button>& f) {
        f.Method("moregames", &More_games_button::moregames);
    }
    void moregames();
};

}  // namespace starlock
