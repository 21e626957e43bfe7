#include "meta/ShowOnPages.hpp"

#include <algorithm>

#include "engine/Canvas.hpp"
#include "engine/Objects.hpp"
#include "framework/UIManager.hpp"

namespace starlock {

using namespace engine;

bool ShowOnPages::IsShown() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->enabled();
}

void ShowOnPages::Refresh() {
    auto* canvas = GetComponent<Canvas>();
    // Found, not made: a scene without pages keeps its canvas as it is.
    auto* ui = FindObjectOfType<UIManager>();
    if (!canvas || !ui) return;
    const std::string& page = ui->GetCurrentPage();
    const bool shown = std::find(pages.begin(), pages.end(), page) != pages.end();
    if (canvas->enabled() != shown) canvas->SetEnabled(shown);
}

}  // namespace starlock
