/*
 * Moves a content object under the page named by a path. The part before the first slash finds the
 * root and the rest is searched below it; without a slash the root itself is the page.
 */
#include "meta/PageContent.hpp"

#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/Transform.hpp"

namespace starlock {

void PageContent::Awake() {
    if (!content) return;
    const auto slash = page.find('/');
    engine::GameObject* root = engine::GameObject::Find(page.substr(0, slash));
    engine::Transform* target = root && slash != std::string::npos
                                    ? root->transform()->Find(page.substr(slash + 1))
                                    : (root ? root->transform() : nullptr);
    if (!target) {
        engine::Log::Warning("PageContent: no page '" + page + "' for " + content->name);
        return;
    }
    // Parent first, then activate: under a hidden page the content stays asleep until that page is
    // shown.
    content->transform()->SetParent(target, false);
    content->SetActive(true);
}

}  // namespace starlock
