// The list of every component type: each is registered under its own class name, and no name
// is claimed twice.

#include <gtest/gtest.h>

#include <string>

#include "engine/Registry.hpp"
#include "support/GameFixture.hpp"

namespace {

using starlock::test::GameFixture;

class GameTypes : public GameFixture {};

TEST_F(GameTypes, EveryRegisteredNameIsItsClassNameAndNoNameIsTakenTwice) {
    const auto all = engine::Registry::Instance().All();
    ASSERT_GT(all.size(), 50u);
    for (const engine::TypeInfo* t : all) EXPECT_EQ(t->name, t->className) << "registered as " << t->name;
    EXPECT_TRUE(engine::Registry::Instance().Conflicts().empty())
        << engine::Registry::Instance().Conflicts().front();
}

}  // namespace
