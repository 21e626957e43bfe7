/*
 * Checks how a manager's Instance finds, makes or loads the one object it stands for.
 * SingletonProbe is in no scene, so asking for it forces creation; UIManager, placed in inline
 * scenes, covers a duplicate and a record whose object has been destroyed. ResourceProbe comes
 * from a JSON template written to a temporary folder. The error log tells the paths apart, because
 * only making a manager from nothing logs an error.
 */
#include <filesystem>
#include <fstream>

#include "FrameworkScene.hpp"
#include "framework/SingletonResource.hpp"

namespace starlock {

/// A manager no scene of the tests holds.
class SingletonProbe final : public SingletonBehaviour<SingletonProbe> {
public:
    void Awake() override {
        // When CheckInstance turns this component down, the rest of the set-up is skipped, so
        // awoken counts only an accepted manager.
        if (!CheckInstance()) return;
        ++awoken;
    }
    int awoken = 0;
};

/// A manager loaded from a template.
class ResourceProbe final : public SingletonResource<ResourceProbe> {
public:
    static void Describe(engine::Fields<ResourceProbe>& f) { f("label", &ResourceProbe::label); }
    std::string label;
};

namespace test {
namespace {

using engine::Log;
using engine::LogLevel;

class SingletonTest : public FrameworkScene {};

TEST_F(SingletonTest, MissingManagerIsMadeOnDemandWithTheIsNothingError) {
    SingletonProbe* made = SingletonProbe::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Log::Texts(LogLevel::Error), std::vector<std::string>{"starlock::SingletonProbeis nothing"});
    EXPECT_EQ(made->gameObject()->name, "starlock::SingletonProbe");
    EXPECT_EQ(made->awoken, 1);
    EXPECT_FALSE(made->gameObject()->keepAcrossScenes());

    EXPECT_EQ(SingletonProbe::Instance(), made);
    // The second lookup returned the recorded object, so the single error from creating it is
    // still the only one.
    EXPECT_EQ(Log::Texts(LogLevel::Error).size(), 1u);
}

TEST_F(SingletonTest, SecondManagerInTheSceneDestroysOnlyItsOwnComponent) {
    Build(R"({"name": "inline", "objects": [
        {"name": "UI", "components": [{"type": "UIManager"}]},
        {"name": "UI copy", "components": [{"type": "UIManager"}, {"type": "UIPanel"}]}]})");
    Step();
    engine::GameObject* first = Find("UI");
    engine::GameObject* second = Find("UI copy");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(UIManager::Instance(), first->GetComponent<UIManager>());
    EXPECT_EQ(second->GetComponent<UIManager>(), nullptr);
    // Only the extra UIManager goes; its object and the panel beside it must survive.
    EXPECT_NE(second->GetComponent<UIPanel>(), nullptr);
    EXPECT_TRUE(Log::Texts(LogLevel::Error).empty());
}

TEST_F(SingletonTest, StaleRecordFindsTheNewScenesManager) {
    Build(R"({"name": "inline", "objects": [{"name": "UI", "components": [{"type": "UIManager"}]}]})");
    UIManager* old = UIManager::Instance();
    engine::Destroy(old->gameObject());
    Step();
    Build(R"({"name": "inline", "objects": [{"name": "UI 2", "components": [{"type": "UIManager"}]}]})");
    UIManager* fresh = UIManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->name, "UI 2");
    // An empty error log shows that UI 2 was found in the scene, not made on demand.
    EXPECT_TRUE(Log::Texts(LogLevel::Error).empty());
}

TEST_F(SingletonTest, ResourceManagerIsLoadedFromItsTemplateAndKeptAcrossScenes) {
    const auto root = std::filesystem::temp_directory_path() / "starlock_singleton_resource";
    std::filesystem::create_directories(root / "templates" / "ui");
    // The unnamed stream closes at the end of this statement, so the template is complete on disk
    // before Instance reads it.
    std::ofstream(root / "templates" / "ui" / "ResourceProbe.json")
        << R"({"name": "Dialog Root", "components": [{"type": "ResourceProbe", "fields": {"label": "from template"}}]})";
    engine::Assets::SetRoot(root);
    engine::Registry::Instance().Register<ResourceProbe>("ResourceProbe");
    ResourceProbe::path = "ui/";
    EXPECT_EQ(ResourceProbe::TemplatePath(), "templates/ui/ResourceProbe.json");

    ResourceProbe* probe = ResourceProbe::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "from template");
    EXPECT_TRUE(probe->gameObject()->keepAcrossScenes());
    EXPECT_EQ(ResourceProbe::Instance(), probe);
    EXPECT_TRUE(Log::Texts(LogLevel::Error).empty());
    // The path is static and would otherwise still be set for whatever runs next in this process.
    ResourceProbe::path.clear();
}

}  // namespace
}  // namespace test
}  // namespace starlock
