#pragma once
/// One page of a scene's page table: a named set of panels.

#include <string>
#include <vector>

#include "engine/Fields.hpp"
#include "framework/UIPanel.hpp"

namespace starlock {

struct Page final {
    static void Describe(engine::Fields<Page>& f) {
        f("name", &Page::name).Doc("page name (\"GamePage\", \"PausePage\", ...)");
        f("panels", &Page::panels).Doc("panels shown with the page");
        f("ignoring_panels", &Page::ignoring_panels).Doc("panels left as they are when the page is shown");
        f("default_page", &Page::default_page).Doc("the page shown at start");
        f("soundtrack", &Page::soundtrack).Doc("music track of the page; \"-\" keeps whatever music plays");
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
