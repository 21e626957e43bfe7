#pragma once
/// A row of UI children.

#include "engine/LayoutGroup.hpp"

namespace engine {

/// Places its children left to right in sibling order.
class HorizontalLayoutGroup final : public LayoutGroup {
public:
protected:
    int axis() const override { return 0; }
};

}  // namespace engine
