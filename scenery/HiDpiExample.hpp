#pragma once
/// Picks a high- or low-resolution variant of an object by the screen's pixel density.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// At creation takes the screen's reported density (dots per inch), or `fallbackDpi` when it
/// reports none. From `dpiThreshold` up it makes a copy of `highDpiVariant` when that is set;
/// otherwise of `lowDpiVariant` when that is set. The copy stands at this object's position and
/// rotation. The game has no editor, so `forceEditorHiDpi` changes nothing in it.
class HiDpiExample final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<HiDpiExample>& f) {
        f("forceEditorHiDpi", &HiDpiExample::forceEditorHiDpi)
            .Doc("in an editor, always take the high variant");
        f("dpiThreshold", &HiDpiExample::dpiThreshold)
            .Unit("dpi")
            .Range(0, 10000)
            .Doc("density from which the high variant is used");
        f("fallbackDpi", &HiDpiExample::fallbackDpi)
            .Unit("dpi")
            .Range(0, 10000)
            .Doc("density assumed when the screen reports none");
        f("lowDpiVariant", &HiDpiExample::lowDpiVariant)
            .Doc("template of the low-density variant (\"templates/Sky.json\")");
        f("highDpiVariant", &HiDpiExample::highDpiVariant)
            .Doc("template of the high-density variant (empty: none)");
    }

    /// In an editor, always take the high variant.
    bool forceEditorHiDpi = false;
    /// Density (dots per inch) from which the high variant is used.
    float dpiThreshold = 200;
    /// Density assumed when the screen reports none.
    float fallbackDpi = 160;
    /// Template of the low-density variant, e.g. "templates/Sky.json" (empty: none).
    std::string lowDpiVariant;
    /// Template of the high-density variant (empty: none).
    std::string highDpiVariant;

    void Awake() override;

    /// The template picked for a screen reporting `dpi` (0: none reported); empty for none.
    std::string Pick(float dpi) const;
};

}  // namespace starlock
