#pragma once
/// A label that shows the lives left in the scene's lives store, through `format` ("{0}" is
/// replaced by the count), kept current as lives are used and come back.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/LivesStore.hpp"
#include "engine/Objects.hpp"
#include "engine/Text.hpp"

namespace starlock {

class LivesText final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LivesText>& f) {
        f("text", &LivesText::text).Doc("its label (found on the object when not set)");
        f("livesManager", &LivesText::livesManager).Doc("the lives store (found in the scene when not set)");
        f("format", &LivesText::format).Doc("the text shown; \"{0}\" becomes the number of lives");
    }

    /// Its label (found on the object when not set).
    engine::Ref<engine::Text> text;
    /// The lives store (found in the scene when not set).
    engine::Ref<engine::LivesStore> livesManager;
    std::string format = "{0}";

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh() {
        if (!text) text = GetComponent<engine::Text>();
        if (!livesManager) livesManager = engine::FindObjectOfType<engine::LivesStore>();
        engine::Text* label = text.Get();
        engine::LivesStore* lives = livesManager.Get();
        if (!label || !lives) return;
        std::string shown = format;
        const auto at = shown.find("{0}");
        const std::string count = std::to_string(lives->Lives());
        if (at == std::string::npos)
            shown += count;
        else
            shown.replace(at, 3, count);
        if (label->text != shown) label->text = shown;
    }
};

}  // namespace starlock
