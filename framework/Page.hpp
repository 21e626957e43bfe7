#pragma once
/// One page of a scene's page table: a named set of panels.

#include <string>
#include <vector>

#include "engine/Fields.hpp"
#include "framework/UIPanel.hpp"

namespace starlock {

struct Page final {
    static void Describe(engine::Fields<Page>& f) {
        f("name", &Page::name);
        f("panels", &Page::panels);
        f("ignoring_panels", &Page::ignoring_panels);
        f("default_page", &Page::default_page);
        f("soundtrack", &Page::soundtrack);
    }

    /// The page name ("GamePage", "PausePage", ...).
    std::string name;
    /// Panels shown with the page.
    std::vector<engine::Ref<UIPanel>> panels;
    /// Panels left as they are when the page is shown.
    std::vector<engine::Ref<UIPanel>> ignoring_panels;
    /// The page shown at start.
    bool default_page = false;
    /// Music track of the page; "-" keeps whatever music plays.
    std::string soundtrack = "-";
};

}  // namespace starlock
