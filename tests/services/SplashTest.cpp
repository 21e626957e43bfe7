// The splash hand-over: the fixed waits, the intro's end and the interstitial's outcome decide
// when the menu opens.

#include <gtest/gtest.h>

#include "framework/LoadingSceneManager.hpp"
#include "services/splControl.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Drives the splash through its waits by running frames and calling its handlers by hand, then
// checks whether the menu has been asked for. SetUp loads a bare splash scene after the base
// fixture has made the engine; the last test replaces it with the real one.
class SplashTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadAsScene(R"({"name": "Splash", "objects": [
            {"name": "API", "components": [{"type": "API"}]},
            {"name": "Splash", "components": [{"type": "splControl"}]}]})");
    }
    splControl* Splash() const { return Find<splControl>(); }
    // Reads the requested target, so it turns true at the request, before the menu is active.
    bool Asked() const { return LoadingSceneManager::_sceneToLoad == "Main_Menu"; }
};

TEST_F(SplashTest, WithoutTheIntrosEndTheMenuOpensAfterFourSeconds) {
    RunFor(3.9f);
    EXPECT_FALSE(Asked());
    RunFor(0.2f);
    EXPECT_TRUE(Asked());
}

TEST_F(SplashTest, AfterTheIntroTheMenuOpensSevenSecondsLater) {
    RunFor(2.0f);
    Splash()->HandleOnFinish();
    // 4.5 s in total, past the 4 s at which the menu would have opened without the intro's end.
    RunFor(2.5f);
    EXPECT_FALSE(Asked()) << "the first wait was stopped";
    // 2.5 + 4.4 = 6.9 s since the intro's end; the next 0.2 s cross the 7 s mark.
    RunFor(4.4f);
    EXPECT_FALSE(Asked());
    RunFor(0.2f);
    EXPECT_TRUE(Asked());
}

TEST_F(SplashTest, AnAdOutcomeOpensTheMenuAtOnce) {
    Splash()->HandleOnFinish();
    RunFor(2.0f);
    Splash()->onAdLoaded();  // no interstitial can be shown: its close comes at once
    EXPECT_TRUE(Asked());
    EXPECT_EQ(engine::Log::Count("adloaded"), 1);

    Fresh();
    LoadingSceneManager::ResetForTests();
    LoadAsScene(
        R"({"name": "Splash", "objects": [{"name": "Splash", "components": [{"type": "splControl"}]}]})");
    Splash()->HandleOnFinish();
    Splash()->onAdError();
    EXPECT_TRUE(Asked());
    EXPECT_EQ(engine::Log::Count("loaderror"), 1);
    // Longer than the 7 s wait, so a leftover timer would have run out too.
    RunFor(8.0f);
    EXPECT_EQ(Splash(), nullptr) << "moved on once, and only once";
}

TEST_F(SplashTest, TheRealSplashEndsItsIntroAndHandsOverToTheMenu) {
    LoadBuildScene("Splash");
    RunFor(3.0f);
    ASSERT_NE(Splash(), nullptr);
    EXPECT_EQ(Splash()->waiting(), 2) << "the intro has ended";
    RunFor(8.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Main_Menu");
}

}  // namespace
}  // namespace starlock::test
