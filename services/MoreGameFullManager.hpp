#pragma once
/// The full-screen promotion of the featured game; its close button appears after 3 s.

#include <memory>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "services/MoregameInfor.hpp"

namespace starlock {

class MoreGameFullManager final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MoreGameFullManager>& f) {
        f("Img", &MoreGameFullManager::Img).Doc("image that shows the featured game's picture");
        f("closeBtn", &MoreGameFullManager::closeBtn)
            .Doc("the close button, shown 3 s after the promotion opens");
        f.Method("ButtonDownloadClick", &MoreGameFullManager::ButtonDownloadClick);
        f.Method("ButtonCloseClick", &MoreGameFullManager::ButtonCloseClick);
    }

    engine::Ref<engine::Image> Img;
    engine::Ref<engine::GameObject> closeBtn;
    /// The featured game.
    MoregameInfor Infor;

    void ShowMoregame(const std::shared_ptr<engine::Texture>& texture);
    /// Opens the game's store page (the promotion stays open).
    void ButtonDownloadClick();
    /// Removes the promotion; the control that had the keyboard focus before it came up has it
    /// again.
    void ButtonCloseClick();

    void OnEnable() override;
    void Update() override;

private:
    engine::Coroutine ShowCloseLater();
    /// What had the focus when the promotion came up.
    engine::Ref<engine::GameObject> _focusBefore;
};

}  // namespace starlock
