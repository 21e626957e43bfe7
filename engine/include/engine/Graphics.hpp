#pragma once
/// Where a frame's drawing comes from. The world's sprites, the user interface and the debug
/// view each add a draw source; the window and headless screenshots collect them all into one
/// sorted DrawList and play it back.

#include <functional>

#include "engine/DrawList.hpp"

namespace engine {

class Graphics final {
public:
    using DrawSource = std::function<void(DrawList&)>;
    /// Adds a source that runs for every drawn frame; returns an id for RemoveDrawSource.
    static int AddDrawSource(DrawSource source);
    static void RemoveDrawSource(int id);
    /// Runs every source into `out` (cleared first) and sorts it by layer and order.
    static void CollectFrame(DrawList& out);
};

}  // namespace engine
