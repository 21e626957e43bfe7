#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through Log::Lines(); echoing every line would drown the output.
    engine::Log::SetEcho(std::getenv("STARLOCK_TEST_ECHO") != nullptr);
    return RUN_ALL_TESTS();
}
