#pragma once
/// A marker that scenes may carry on a panel; it does nothing by itself.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class HidePanel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<HidePanel>&) {}
};

}  // namespace starlock
