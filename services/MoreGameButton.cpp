/*
 * Downloads the promotion record and fills the strip from it. Start gives Background::Run a
 * function that only fetches; the function this returns parses the record and calls Fill for the
 * slots. A failed download or an unreadable record is logged and no slot is filled.
 */
#include "services/MoreGameButton.hpp"

#include "engine/Application.hpp"
#include "engine/Background.hpp"
#include "engine/Http.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/Sprite.hpp"
#include "engine/WebImage.hpp"

namespace starlock {

using namespace engine;

void MoreGameButton::Start() {
    Ref<MoreGameButton> self(this);
    const std::string address = configAddress;
    Background::Run([self, address]() -> std::function<void()> {
        HttpResponse response = HttpGet(address);
        return [self, address, response = std::move(response)] {
            // The strip may be gone when the download ends, so it is reached through the Ref and
            // not through this.
            MoreGameButton* me = self.Get();
            if (!me) return;
            if (!response.ok()) {
                Log::Info("MoreGameButton: no promotion record from " + address + ": " + response.error);
                return;
            }
            std::string warning;
            if (!ConfigData::FromJson(response.body, me->config, warning)) {
                Log::Warning(warning + " (" + address + ")");
                return;
            }
            me->Fill(0, me->config.featured);
            const int count = static_cast<int>(me->config.moreGames.size());
            // With an empty list slots 1 and 2 are left alone, and Range is not asked to pick from
            // nothing.
            for (size_t slot = 1; slot < 3 && count > 0; ++slot)
                me->Fill(slot, me->config.moreGames[static_cast<size_t>(Random::Range(0, count))]);
        };
    });
}

void MoreGameButton::Fill(size_t slot, const MoreGameInfo& game) {
    // Each list is checked on its own, so a slot without an icon, label or button still gets the
    // rest.
    if (slot < icons.size() && icons[slot] && !game.icon.empty()) {
        Ref<Image> image = icons[slot];
        WebImage::Load(game.icon, [image](std::shared_ptr<Texture> texture, const std::string&) {
            if (Image* view = image.Get(); view && texture)
                view->sprite = Asset<Sprite>{texture->path, Sprite::FromTexture(texture)};
        });
    }
    if (slot < names.size() && names[slot]) names[slot]->SetText(game.name);
    if (slot < buttons.size() && buttons[slot]) {
        const std::string link = "market://details?id=" + game.bundleID;
        buttons[slot]->AddListener([link] { Application::OpenURL(link); });
    }
}

}  // namespace starlock
