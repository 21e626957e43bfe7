#pragma once

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// Puts a level's own content into a page of the level template's canvas at creation, so that
/// it shows and hides with that page ("CompletedPage" gets the level's victory panel).
/// The content is kept inactive in the scene; it is moved under the page (keeping its layout)
/// and switched on, and wakes only when the page is shown.
class PageContent final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PageContent>& f) {
        f("content", &PageContent::content).Doc("the content root (inactive in the scene)");
        f("page", &PageContent::page).Doc("path of the page from a root object (\"Canvas/CompletedPage\")");
    }

    /// The content root (inactive in the scene).
    engine::Ref<engine::GameObject> content;
    /// Path of the page from a root object, e.g. "Canvas/CompletedPage".
    std::string page;

    void Awake() override;
};

}  // namespace starlock
