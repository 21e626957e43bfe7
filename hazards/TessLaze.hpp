#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Marker: does nothing at run time (scenes may carry it beside a loose block or a laser).
class TessLaze final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TessLaze>&) {}
};

}  // namespace starlock
