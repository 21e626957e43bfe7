// The input script's jitter: every key event moves by at most the given amount, the events of a
// key keep their order a frame apart, other events keep their times, and a seed repeats itself.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/InputScript.hpp"

namespace {

using engine::InputEvent;
using engine::InputScript;

const char* kScript = R"(0.0   down RightArrow
0.02  up   RightArrow
0.5   tap  Space
0.5   down LeftArrow
0.51  up   LeftArrow
1.0   axis Horizontal 0.5
1.2   click Canvas/Pause Button
2.0   down Space
2.03  up   Space
)";

InputScript Parsed() {
    InputScript script;
    std::string error;
    EXPECT_TRUE(script.Parse(kScript, &error)) << error;
    return script;
}

std::vector<double> Times(const InputScript& s) {
    std::vector<double> t;
    for (const InputEvent& e : s.events()) t.push_back(e.time);
    return t;
}

TEST(InputScriptJitter, MovesKeyEventsWithinTheBoundAndKeepsEachKeysOrder) {
    const InputScript original = Parsed();
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        InputScript s = Parsed();
        s.Jitter(0.05, seed);
        ASSERT_EQ(s.events().size(), original.events().size());
        double previous = 0;
        for (const InputEvent& e : s.events()) {
            EXPECT_GE(e.time, previous) << "events stay in time order (seed " << seed << ")";
            previous = e.time;
            const InputEvent& was = original.events()[static_cast<size_t>(e.line - 1)];
            if (e.kind == InputEvent::Kind::Axis || e.kind == InputEvent::Kind::Click) {
                EXPECT_EQ(e.time, was.time) << "line " << e.line;
            } else {
                EXPECT_GE(e.time, 0.0);
                // A release may wait one frame after its press beyond the bound.
                EXPECT_LE(std::fabs(e.time - was.time), 0.05 + 1.0 / 60.0 + 1e-9) << "line " << e.line;
            }
        }
        // Each key's events keep their order, at least a frame apart.
        for (engine::KeyCode key :
             {engine::KeyCode::RightArrow, engine::KeyCode::LeftArrow, engine::KeyCode::Space}) {
            std::vector<const InputEvent*> own;
            for (const InputEvent& e : s.events())
                if (e.key == key) own.push_back(&e);
            for (size_t i = 1; i < own.size(); ++i) {
                EXPECT_LT(own[i - 1]->line, own[i]->line) << "seed " << seed;
                EXPECT_GE(own[i]->time - own[i - 1]->time, 1.0 / 60.0 - 1e-9) << "seed " << seed;
            }
        }
    }
}

TEST(InputScriptJitter, SameSeedSameShiftsAndZeroLeavesTheScript) {
    InputScript a = Parsed(), b = Parsed(), c = Parsed(), none = Parsed();
    a.Jitter(0.05, 7);
    b.Jitter(0.05, 7);
    c.Jitter(0.05, 8);
    none.Jitter(0, 7);
    EXPECT_EQ(Times(a), Times(b));
    EXPECT_NE(Times(a), Times(c));
    EXPECT_EQ(Times(none), Times(Parsed()));
}

}  // namespace
