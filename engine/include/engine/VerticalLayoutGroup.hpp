#pragma once
/// A column of UI children.

#include "engine/LayoutGroup.hpp"

namespace engine {

/// Places its children top to bottom in sibling order.
class VerticalLayoutGroup final : public LayoutGroup {
public:
protected:
    int axis() const override { return 1; }
};

}  // namespace engine
