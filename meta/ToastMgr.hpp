#pragma once
/// The toast service: a short message on a panel, asked for from any thread, and the sponsor
/// panel that leads into a rewarded video.
///
/// Toasts used by the game: "Out of Coin", "Out Of Coin", "You Got 1 Life", "You Got 5 Lifes",
/// "You Got {0} Gold", "+" followed by an amount, "Video Ads are unavailable at the moment",
/// "Video Reward Not Completed".

#include <functional>
#include <string>
#include <vector>

#include "engine/CanvasGroup.hpp"
#include "engine/DrawList.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Objects.hpp"
#include "engine/Selectable.hpp"
#include "engine/Text.hpp"
#include "framework/SingletonBehaviour.hpp"

namespace starlock {

class ToastMgr final : public SingletonBehaviour<ToastMgr> {
public:
    static void Describe(engine::Fields<ToastMgr>& f) {
        f("toastText", &ToastMgr::toastText).Doc("the toast's text label");
        f("panel", &ToastMgr::panel).Doc("the toast panel; it should not be the manager's own object");
        f("panelSponsor", &ToastMgr::panelSponsor).Doc("the sponsor panel");
        f("showSeconds", &ToastMgr::showSeconds)
            .Unit("s")
            .Range(0, 60)
            .Doc("real time a toast stays fully shown");
        f("fadeSeconds", &ToastMgr::fadeSeconds)
            .Unit("s")
            .Range(0, 60)
            .Doc("real time the toast takes to fade in, and again to fade out");
        f.Method("DeActiveSponsor", &ToastMgr::DeActiveSponsor);
    }

    /// The toast's text label.
    engine::Ref<engine::Text> toastText;
    /// The toast panel; it should not be the manager's own object.
    engine::Ref<engine::GameObject> panel;
    /// The sponsor panel.
    engine::Ref<engine::GameObject> panelSponsor;
    /// Seconds of real time a toast stays fully shown.
    float showSeconds = 1.6f;
    /// Seconds of real time the toast takes to fade in, and again to fade out.
    float fadeSeconds = 0.2f;
    /// Called with the rewarded video's outcome after the sponsor panel.
    std::function<void(bool)> callBackSponsor;

    /// Shows `mess` as a toast on the main thread's next frame. Safe from any thread. A second
    /// toast replaces the first on the same panel and shows for the full time again. The
    /// callback is accepted and not used.
    static void Show(const std::string& mess, std::function<void()> callback = nullptr);
    /// Show() where the scene has a toast manager: asking for one elsewhere would make one.
    static void ShowIfPresent(const std::string& mess) {
        if (engine::FindObjectOfType<ToastMgr>(true)) Show(mess);
    }
    /// Main thread only: shows `mess` at once on the scene's toast panel, allocating nothing once
    /// the panel has shown a toast of that length (for toasts in the middle of play).
    static void ShowOnMainThread(const std::string& mess);
    /// Keeps the callback, then (on the main thread) shows the sponsor panel and 1.5 s of game
    /// time later asks for a rewarded video. Safe from any thread.
    static void ShowSponsor(std::function<void(bool)> callback);
    /// Hides the sponsor panel and asks for a rewarded video; its outcome goes to the callback.
    void DeActiveSponsor();

    /// The toast now on screen, or empty.
    std::string CurrentToast() const;
    /// Moves the toast panel from where the scene puts it to the nearest height at which it
    /// covers none of the controls and text lines on screen (nor the banner), so a toast never
    /// hides the button the player is about to press. Stays put when no height is clear.
    void PlaceClearOfControls();

    /// Tells the player about the screenshots the window saves (F12), while this toast panel is
    /// the scene's.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ShowNow(const std::string& mess);
    float _shownAt = -1;  // real time the current toast came up; < 0 = none
    float _homeY = 0;     // the panel's anchored y as the scene places it
    bool _homeKnown = false;
    // Kept with room, so that placing a toast allocates nothing.
    std::vector<engine::Selectable*> _selectables;
    std::vector<engine::Text*> _texts;
    std::vector<engine::Rect> _taken;
};

}  // namespace starlock
