#pragma once
/// One icon slot of the cross-promotion row: asks the manager for a game each time it is shown,
/// shows its icon and opens its store page when tapped.

#include <memory>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "services/MoregameInfor.hpp"

namespace starlock {

class MoregameItemUi final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MoregameItemUi>& f) {
        f("UseNativeSize", &MoregameItemUi::UseNativeSize).Doc("show the icon at its own size");
        f("IsFeature", &MoregameItemUi::IsFeature).Doc("this slot shows the featured game");
        f("IconView", &MoregameItemUi::IconView).Doc("the image showing the icon");
        f("NameView", &MoregameItemUi::NameView).Doc("optional label showing the game's name");
        f("IsLoading", &MoregameItemUi::IsLoading).State().Doc("its icon is being fetched");
        f.Method("OnClick", &MoregameItemUi::OnClick);
    }

    /// Show the icon at its own size.
    bool UseNativeSize = false;
    /// This slot shows the featured game.
    bool IsFeature = false;
    /// The image showing the icon.
    engine::Ref<engine::Image> IconView;
    /// Optional label showing the game's name.
    engine::Ref<engine::Text> NameView;

    /// The game shown (empty name: none yet).
    MoregameInfor Infor;
    /// Its icon is being fetched.
    bool IsLoading = false;

    /// Opens the game's store page.
    void OnClick();
    /// The manager hands the icon over.
    void SetIcon(const std::shared_ptr<engine::Texture>& texture);

    void OnEnable() override;
    void Start() override;

private:
    void AskForGame();
    engine::Coroutine WaitForList();
    bool _started = false;
};

}  // namespace starlock
