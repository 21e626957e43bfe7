#include "meta/RegisterMeta.hpp"

#include "engine/Registry.hpp"

namespace starlock {

void RegisterMeta(engine::Registry& registry) {
    (void)registry;
}

}  // namespace starlock
