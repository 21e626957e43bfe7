#pragma once
/// The page manager: switches the scene's user-interface pages.
///
/// Pages used by the game: "GamePage", "PausePage", "GameOverPage", "RewinPage",
/// "CompletedPage", "RatePage", "RefillPage", "RefillFullPage", "ShopPage", "SettingPage".

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "framework/Page.hpp"
#include "framework/SingletonBehaviour.hpp"
#include "framework/UIPanel.hpp"

namespace starlock {

class UIManager final : public SingletonBehaviour<UIManager> {
public:
    static void Describe(engine::Fields<UIManager>& f) {
        f("UImodules", &UIManager::UImodules).Doc("further roots whose panels this manager also controls");
        f("pages", &UIManager::pages).Doc("the scene's page table");
        f("url", &UIManager::url).Doc("store address OpenStore opens");
        f.Method("ShowPage", &UIManager::ShowPageByName);
        f.Method("ShowDefaultPage", &UIManager::ShowDefaultPage);
        f.Method("ShowPreviousPage", &UIManager::ShowPreviousPage);
        f.Method("HideAll", &UIManager::HideAll);
        f.Method("OpenStore", &UIManager::OpenStore);
    }

    /// Further roots whose panels this manager also controls.
    std::vector<engine::Ref<engine::GameObject>> UImodules;
    /// The scene's page table.
    std::vector<Page> pages;
    /// The store address OpenStore opens.
    std::string url;

    /// Called with the page name after every page switch (shared; empty = nothing).
    static inline std::function<void(const std::string&)> onShowPage;
    /// Drops the page-switch listener (between runs).
    static void ResetShared() { onShowPage = nullptr; }

    /// Every panel under this object and under each root of UImodules, inactive ones included.
    std::vector<engine::Ref<UIPanel>> panels;
    /// Name of the page shown last (empty = none yet).
    std::string currentPage;
    /// Name of the page shown before currentPage.
    std::string previousPage;

    /// The page manager's own rated flag, "RateUs" == 1.
    bool isRate() const;
    void SetIsRate(bool value);

    /// ShowPage(name, false).
    void ShowPage(const std::string& page_name) { ShowPage(page_name, false); }
    /// Shows the first page with that name; an unknown name does nothing.
    void ShowPage(const std::string& page_name, bool immediate);
    /// Shows a page record: its panels show, ignored and frozen panels stay as they are, every
    /// other panel hides. Showing the page already shown does nothing.
    void ShowPage(const Page& page, bool immediate);
    /// Shows the default page, not immediate.
    void ShowDefaultPage();
    /// Plays "button" and shows the previous page.
    void ShowPreviousPage();
    const std::string& GetCurrentPage() const { return currentPage; }
    /// The first page marked default_page, or null.
    const Page* GetDefaultPage() const;
    /// Sets freez of the first panel whose object has that name.
    void FreezPanel(const std::string& panel_name, bool value);
    /// SetVisible on the first panel whose object has that name.
    void SetPanelVisible(const std::string& panel_name, bool visible, bool immediate);
    /// Hides every panel, frozen or not; currentPage stays.
    void HideAll();
    /// Opens `url` in the store and marks the game rated; warns "Unable to open URL, invalid OS"
    /// when no address is set.
    void OpenStore();

    void Awake() override;
    void Start() override;

private:
    void ShowPageByName(const std::string& page_name) { ShowPage(page_name, false); }
    void GatherPanels();
    /// Shows a copy of `page`: a page switch may run code that edits the page table.
    void ShowCopyOf(const Page& page, bool immediate);
    /// What a page switch works from (the page, the panel list), copied because the switch may
    /// run code that edits them: one pair per nested switch, kept with its room, so switching
    /// pages in play allocates nothing.
    struct SwitchCopies {
        Page page;
        std::vector<engine::Ref<UIPanel>> panels;
    };
    std::deque<SwitchCopies> _switchCopies;  // a deque: a nested switch never moves the outer's
    size_t _pageDepth = 0, _panelsDepth = 0;
    SwitchCopies& CopiesAt(size_t depth);
    UIPanel* FindPanel(const std::string& panel_name) const;
};

}  // namespace starlock
