#pragma once

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// A marker that holds scene references for the level's makers; it does nothing at run time.
class Flag final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Flag>& f) {
        f("objects", &Flag::objects)
            .Doc("objects the level's makers keep at hand (nothing reads them at run time)");
    }

    std::vector<engine::Ref<engine::GameObject>> objects;
};

}  // namespace starlock
