/*
 * Switches user-interface pages by walking one panel list that Awake gathers. A switch records the
 * page names first, then shows or hides panels, then calls onShowPage and finally sees to the
 * music. Switches by name and to the default page go through ShowCopyOf, so edits to the page
 * table cannot change the record in use. Two depth counters give each nested switch its own slot
 * in _switchCopies.
 */
#include "framework/UIManager.hpp"

#include <algorithm>

#include "engine/Application.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "framework/AudioManager.hpp"

namespace starlock {

using namespace engine;

namespace {
// An entry whose panel is gone reads as null, so a null `panel` would match it; callers pass live
// panels.
bool Contains(const std::vector<Ref<UIPanel>>& list, const UIPanel* panel) {
    return std::any_of(list.begin(), list.end(), [panel](const Ref<UIPanel>& p) { return p.Get() == panel; });
}
}  // namespace

bool UIManager::isRate() const {
    return PlayerPrefs::GetInt("RateUs", 0) == 1;
}

void UIManager::SetIsRate(bool value) {
    PlayerPrefs::SetInt("RateUs", value ? 1 : 0);
}

void UIManager::Awake() {
    // A duplicate manager is already marked for destruction here and must not gather panels.
    if (!CheckInstance()) return;
    // Gathered here rather than in Start so that pages shown from other behaviours' Start
    // already reach every panel.
    GatherPanels();
    // Room for the copies of a page switch and of one switch run from inside it.
    for (size_t depth = 0; depth < 2; ++depth) {
        SwitchCopies& copies = CopiesAt(depth);
        // Reserves the longest length found among the pages, since reserve does not shrink a
        // vector.
        copies.panels.reserve(panels.size());
        for (const Page& page : pages) {
            copies.page.name.reserve(page.name.size());
            copies.page.panels.reserve(page.panels.size());
            copies.page.ignoring_panels.reserve(page.ignoring_panels.size());
            copies.page.soundtrack.reserve(page.soundtrack.size());
        }
    }
}

void UIManager::Start() {
    // Immediate, so the first page's clips jump to their end instead of playing.
    if (const Page* page = GetDefaultPage()) ShowPage(*page, true);
}

void UIManager::GatherPanels() {
    panels.clear();
    for (UIPanel* p : gameObject()->GetComponentsInChildren<UIPanel>(true)) panels.push_back(p);
    for (const auto& root : UImodules) {
        GameObject* go = root.Get();
        if (!go) continue;
        // A root may lie under this object or under another root; the check keeps such a panel
        // from being listed twice.
        for (UIPanel* p : go->GetComponentsInChildren<UIPanel>(true))
            if (!Contains(panels, p)) panels.push_back(p);
    }
}

// Grows the deque on demand, so nesting deeper than the two slots prepared in Awake still works
// but allocates.
UIManager::SwitchCopies& UIManager::CopiesAt(size_t depth) {
    while (_switchCopies.size() <= depth) _switchCopies.emplace_back();
    return _switchCopies[depth];
}

void UIManager::ShowCopyOf(const Page& page, bool immediate) {
    Page& chosen = CopiesAt(_pageDepth).page;
    chosen = page;  // assigned into the kept copy: its room is reused
    // Raised during the switch so that a switch started by a panel or by onShowPage takes the next
    // slot and leaves `chosen` intact.
    ++_pageDepth;
    ShowPage(chosen, immediate);
    --_pageDepth;
}

void UIManager::ShowPage(const std::string& page_name, bool immediate) {
    for (const Page& page : pages) {
        if (page.name == page_name) {
            ShowCopyOf(page, immediate);
            return;
        }
    }
}

void UIManager::ShowPage(const Page& page, bool immediate) {
    // An empty currentPage means no page yet, so a page with an empty name can still be shown
    // first.
    if (!currentPage.empty() && currentPage == page.name) return;
    if (pages.empty()) return;
    // Both names change before any panel does, so code run by the panels already sees the new
    // page, and asking for that page again returns at once.
    previousPage = currentPage;
    currentPage = page.name;
    // Walked as a copy: panels may be destroyed while others hide.
    std::vector<Ref<UIPanel>>& list = CopiesAt(_panelsDepth).panels;
    list = panels;
    // Lowers the depth on every way out of the function, also when a panel or the callback throws.
    struct Nest {
        size_t& depth;
        explicit Nest(size_t& d) : depth(d) { ++depth; }
        ~Nest() { --depth; }
    } nest(_panelsDepth);
    for (const auto& ref : list) {
        UIPanel* panel = ref.Get();
        if (!panel) continue;
        // Tested first, so a panel the page lists is shown even when it is frozen or also in
        // ignoring_panels.
        if (Contains(page.panels, panel)) {
            panel->SetVisible(true, immediate);
        } else if (Contains(page.ignoring_panels, panel) || panel->freez) {
            continue;
        } else {
            panel->SetVisible(false, immediate);
        }
    }
    if (onShowPage) onShowPage(page.name);
    // "-" leaves the music alone, and a track that is already current is not started again.
    if (page.soundtrack != "-") {
        AudioManager* audio = AudioManager::Instance();
        if (audio && page.soundtrack != audio->currentTrack) audio->PlayMusic(page.soundtrack);
    }
}

void UIManager::ShowDefaultPage() {
    if (const Page* page = GetDefaultPage()) ShowCopyOf(*page, false);
}

void UIManager::ShowPreviousPage() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("button");
    // The switch swaps the two names: after A then B, this shows A and makes B the previous page,
    // so a second call returns to B.
    ShowPage(previousPage, false);
}

const Page* UIManager::GetDefaultPage() const {
    for (const Page& page : pages)
        if (page.default_page) return &page;
    return nullptr;
}

UIPanel* UIManager::FindPanel(const std::string& panel_name) const {
    for (const auto& ref : panels)
        if (UIPanel* p = ref.Get(); p && p->gameObject()->name == panel_name) return p;
    return nullptr;
}

void UIManager::FreezPanel(const std::string& panel_name, bool value) {
    if (UIPanel* p = FindPanel(panel_name)) p->freez = value;
}

void UIManager::SetPanelVisible(const std::string& panel_name, bool visible, bool immediate) {
    if (UIPanel* p = FindPanel(panel_name)) p->SetVisible(visible, immediate);
}

void UIManager::HideAll() {
    // Copied for the same reason as in ShowPage: hiding a panel may run code that changes
    // `panels`.
    const auto list = panels;
    for (const auto& ref : list)
        if (UIPanel* p = ref.Get()) p->SetVisible(false, false);
}

void UIManager::OpenStore() {
    if (url.empty()) {
        Log::Warning("Unable to open URL, invalid OS");
        return;
    }
    SetIsRate(true);
    Application::OpenURL(url);
}

}  // namespace starlock
