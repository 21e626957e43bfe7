#pragma once
/// The older cross-promotion strip: three slots filled from a promotion record downloaded once
/// before the strip's first frame. Slot 0 shows the featured game, slots 1 and 2 a game picked at
/// random from the record's list (the two may be the same); each slot's button opens its game's
/// store page.

#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Button.hpp"
#include "engine/Fields.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "framework/ConfigData.hpp"

namespace starlock {

class MoreGameButton final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MoreGameButton>& f) {
        f("icons", &MoreGameButton::icons).Doc("the slots' icon images (slots 0 to 2)");
        f("names", &MoreGameButton::names).Doc("the slots' name labels");
        f("buttons", &MoreGameButton::buttons).Doc("the slots' buttons");
        f("configAddress", &MoreGameButton::configAddress)
            .Doc("where the promotion record is downloaded from (http, https or file://)");
    }

    /// The slots' icon images, name labels and buttons (slots 0 to 2).
    std::vector<engine::Ref<engine::Image>> icons;
    std::vector<engine::Ref<engine::Text>> names;
    std::vector<engine::Ref<engine::Button>> buttons;
    /// Where the promotion record is downloaded from (http, https or file://).
    std::string configAddress = "https://quorvant.example/starlock/moregames.json";

    /// The record as downloaded (empty until it has arrived).
    ConfigData config;

    void Start() override;

private:
    void Fill(size_t slot, const MoreGameInfo& game);
};

}  // namespace starlock
