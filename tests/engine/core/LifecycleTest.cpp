// The lifecycle as the real loop runs it: the order of one frame, creation and destruction from
// inside callbacks, activation cascades and handles that read as null once their target is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/World.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Registry.hpp"
#include "engine/Time.hpp"
#include "support/SceneFixture.hpp"

namespace {

using namespace engine;

// Records the hooks of probe behaviours as the engine's loop calls them and compares the resulting
// trace with the exact order expected. Each probe appends its label and the hook's name to one
// shared trace, then hands control to an optional callback, through which a test creates, destroys
// or switches objects from inside a hook. Tests load a small scene, advance frames and take the
// trace, which empties it for the next phase. Trace and callback are shared by all probes, so the
// fixture resets both before a test, and the callback again afterwards.
std::vector<std::string> g_trace;

/// Writes "label.Hook" for every hook into the trace, and lets a test react to any hook.
class LifeProbe final : public Behaviour {
public:
    // Exposes the label to the loader, so a scene's "fields" entry can set it before Awake writes
    // the first trace line.
    static void Describe(Fields<LifeProbe>& f) { f("label", &LifeProbe::label); }
    std::string label = "?";
    // Read once, in Start. A test has to set it after loading and before the first frame; later
    // changes have no effect.
    bool traceSequence = false;

    // One callback for all probes, so a test filters by label and hook name. It usually captures
    // the test's local variables by reference and must not be called once the test body has
    // returned.
    static inline std::function<void(LifeProbe&, const std::string&)> onHook;

    void Awake() override { Hit("Awake"); }
    void OnEnable() override { Hit("OnEnable"); }
    void Start() override {
        Hit("Start");
        if (traceSequence) StartCoroutine(EveryFrame(), "trace");
    }
    void FixedUpdate() override { Hit("FixedUpdate"); }
    void Update() override { Hit("Update"); }
    void LateUpdate() override { Hit("LateUpdate"); }
    void OnDisable() override { Hit("OnDisable"); }
    void OnDestroy() override { Hit("OnDestroy"); }

private:
    // The entry is written before the callback runs, so whatever the callback triggers lands
    // behind it in the trace. That is how C.Awake comes to stand right after A.Update.
    void Hit(const std::string& hook) {
        g_trace.push_back(label + "." + hook);
        if (onHook) onHook(*this, hook);
    }
    Coroutine EveryFrame() {
        for (;;) {
            // Waiting first means nothing is traced in the frame of Start; the first entry comes
            // one frame later.
            co_await NextFrame{};
            g_trace.push_back(label + ".sequence");
        }
    }
};

LifeProbe* AddProbe(GameObject* go, const std::string& label) {
    // The label must be set before Awake, so build the probe on an inactive object.
    bool was = go->activeSelf();
    go->SetActive(false);
    auto* p = go->AddComponent<LifeProbe>();
    p->label = label;
    // On an object that was active, Awake and OnEnable run inside this call, with the label
    // already in place. One that was inactive stays asleep, and the probe wakes at a later
    // activation.
    go->SetActive(was);
    return p;
}

class Lifecycle : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Registry::Instance().Register<LifeProbe>("LifeProbe");
        g_trace.clear();
        LifeProbe::onHook = nullptr;
        // Equal to the frame length that Step uses, which is what gives one FixedUpdate per Step.
        Time::fixedDeltaTime = 0.02f;
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that a hook fired from there cannot reach
        // into variables of the finished test.
        LifeProbe::onHook = nullptr;
        EngineFixture::TearDown();
    }
    // One fixed step per frame keeps the trace readable.
    void Step(int count = 1) { Frames(count, 0.02f); }
    std::vector<std::string> Take() { return std::exchange(g_trace, {}); }
};

constexpr const char* kTwoProbes = R"({"name": "Two", "objects": [
    {"name": "A", "components": [{"type": "LifeProbe", "fields": {"label": "A"}}]},
    {"name": "B", "components": [{"type": "LifeProbe", "fields": {"label": "B"}}]}
]})";

TEST_F(Lifecycle, OneFrameRunsHooksInDocumentedOrder) {
    auto loaded = LoadInline(kTwoProbes);
    // Loading has already run Awake and OnEnable, but Start waits for the first frame, so the flag
    // is still set in time.
    loaded.roots[0]->GetComponent<LifeProbe>()->traceSequence = true;
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate",
                                                "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    // The sequence started in Start waits one frame, then resumes between Update and LateUpdate.
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                                "A.sequence", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, FixedStepsFollowAccumulatedGameTime) {
    LoadInline(
        R"({"objects": [{"name": "A", "components": [{"type": "LifeProbe", "fields": {"label": "A"}}]}]})");
    Take();
    auto fixedSteps = [&] {
        int n = 0;
        // Taking the trace empties it, so each call counts only the steps since the previous one.
        // The comparison adds 1 for a match and 0 otherwise.
        for (auto& e : Take()) n += e == "A.FixedUpdate";
        return n;
    };
    Frames(1, 0.05f);  // 0.05 s: two steps of 0.02, 0.01 carried over
    EXPECT_EQ(fixedSteps(), 2);
    Frames(1, 0.01f);  // 0.02 accumulated
    EXPECT_EQ(fixedSteps(), 1);
    Time::timeScale = 0;
    // Scale 0 adds no game time, so a quarter of a second of real frames produces no step at all.
    Frames(5, 0.05f);
    EXPECT_EQ(fixedSteps(), 0);
    Time::timeScale = 1;
    // Uncut, 2 s would mean 100 steps. Cut to 1/3 s, it holds 16 whole steps of 0.02, or 0.32 s,
    // and the rest is carried over.
    Frames(1, 2.0f);  // a long frame is cut to maximumDeltaTime (1/3 s): 16 steps
    EXPECT_EQ(fixedSteps(), 16);
}

TEST_F(Lifecycle, FrameWorkIsTimedOnlyWhenAsked) {
    // The window's F3 readout and --bench ask; other runs read no clock and report none.
    Step();
    EXPECT_EQ(eng().lastWork().total(), 0.0);
    EngineConfig config;
    config.measureWork = true;
    // A second engine beside the fixture's, because measuring is chosen through the configuration
    // it is built with. Durations vary by machine, so the checks ask only for more than zero.
    Engine timed(config);
    timed.Frame(0.02f);
    EXPECT_GT(timed.lastWork().physics, 0.0);
    EXPECT_GT(timed.lastWork().update, 0.0);
}

TEST_F(Lifecycle, InsideFixedStepsTimeIsTheStepsTime) {
    LoadInline(
        R"({"objects": [{"name": "A", "components": [{"type": "LifeProbe", "fields": {"label": "A"}}]}]})");
    std::vector<double> times;
    std::vector<float> deltas;
    // Starts at an impossible time, so the comparison below fails if Update never ran.
    double updateTime = -1;
    LifeProbe::onHook = [&](LifeProbe&, const std::string& hook) {
        if (hook == "FixedUpdate") {
            EXPECT_TRUE(Time::inFixedTimeStep);
            times.push_back(Time::time);
            deltas.push_back(Time::deltaTime);
        }
        if (hook == "Update") {
            EXPECT_FALSE(Time::inFixedTimeStep);
            updateTime = Time::time;
            EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
        }
    };
    Frames(1, 0.05f);
    ASSERT_EQ(times.size(), 2u);
    // Each step sees the clock at its own end, 0.02 and then 0.04, although the frame is 0.05
    // long. Update afterwards sees the frame's time and delta again.
    EXPECT_NEAR(times[0], 0.02, 1e-6);
    EXPECT_NEAR(times[1], 0.04, 1e-6);
    EXPECT_EQ(deltas, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_NEAR(updateTime, 0.05, 1e-6);
    EXPECT_NEAR(Time::time, 0.05, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup, 0.05, 1e-6);
}

TEST_F(Lifecycle, ObjectsMadeInsideCallbacksWakeAtOnceAndStartNextFrame) {
    auto loaded = LoadInline(kTwoProbes);
    GameObject* made = nullptr;
    LifeProbe::onHook = [&](LifeProbe& p, const std::string& hook) {
        // The null check limits this to one creation; without it the second frame would make
        // another C.
        if (p.label == "A" && hook == "Update" && !made) {
            made = GameObject::Create("C");
            AddProbe(made, "C");
        }
    };
    Take();
    Step();
    // C wakes inside A.Update; it gets no Update or LateUpdate in the frame it was made in.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate",
                                                "A.Update", "C.Awake", "C.OnEnable", "B.Update",
                                                "A.LateUpdate", "B.LateUpdate"}));
    // C's Start is held over to the beginning of this frame. From here on C takes part in each
    // phase, after the two older probes.
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.Start", "A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate",
                                                "A.Update", "B.Update", "C.Update", "A.LateUpdate",
                                                "B.LateUpdate", "C.LateUpdate"}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GameObject::Find("C"), made);
}

TEST_F(Lifecycle, AwakeMayCreateDisableAndDestroyOtherObjects) {
    LifeProbe::onHook = [&](LifeProbe& p, const std::string& hook) {
        if (p.label != "A" || hook != "Awake") return;
        AddProbe(GameObject::Create("Made"), "Made");
        GameObject::Find("B")->SetActive(false);  // B has not woken yet
        // D has not woken yet either. Marked for destruction now, it is passed over by the rest of
        // the load and never writes a trace entry.
        Destroy(GameObject::Find("D"));
    };
    LoadInline(R"({"objects": [
        {"name": "A", "components": [{"type": "LifeProbe", "fields": {"label": "A"}}]},
        {"name": "B", "components": [{"type": "LifeProbe", "fields": {"label": "B"}}]},
        {"name": "D", "components": [{"type": "LifeProbe", "fields": {"label": "D"}}]}
    ]})");
    // Made wakes completely inside A's Awake, before A gets its own OnEnable. It is therefore
    // enabled first, and leads A in each phase of the next frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "Made.Awake", "Made.OnEnable", "A.OnEnable"}));
    Step();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Made.Start", "A.Start", "Made.FixedUpdate", "A.FixedUpdate",
                                        "Made.Update", "A.Update", "Made.LateUpdate", "A.LateUpdate"}));
    EXPECT_EQ(GameObject::Find("D"), nullptr);
    // B wakes the first time it is activated.
    world().ForEachObject([](GameObject* go) {
        // GameObject::Find passes over inactive objects, so B has to be reached by walking all of
        // them.
        if (go->name == "B") go->SetActive(true);
    });
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.Awake", "B.OnEnable"}));
}

TEST_F(Lifecycle, DeactivatingAParentCascadesAndKeepsChildrenOwnFlags) {
    auto loaded = LoadInline(R"({"objects": [
        {"name": "P", "components": [{"type": "LifeProbe", "fields": {"label": "P"}}], "children": [
            {"name": "C", "components": [{"type": "LifeProbe", "fields": {"label": "C"}}], "children": [
                {"name": "G", "components": [{"type": "LifeProbe", "fields": {"label": "G"}}]}]},
            {"name": "Off", "active": false, "components": [{"type": "LifeProbe", "fields": {"label": "Off"}}]}
        ]}
    ]})");
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "G.Awake",
                                                "G.OnEnable"}));
    Step();
    Take();
    GameObject* p = loaded.roots[0];
    GameObject* g = p->transform()->Find("C/G")->gameObject();
    p->SetActive(false);
    // The parent is told first, then its descendants downwards. Off was already inactive and gets
    // no hook.
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "G.OnDisable"}));
    // The child's own flag stays true while its effective state is false. Keeping the two apart
    // lets the parent's reactivation restore G and still leave Off asleep.
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("G"), nullptr);
    EXPECT_EQ(FindObjectOfType<LifeProbe>(), nullptr);
    // Passing true includes inactive objects in the search.
    EXPECT_EQ(FindObjectOfType<LifeProbe>(true)->label, "P");
    Step();
    EXPECT_TRUE(Take().empty());

    p->SetActive(true);  // no second Awake or Start; the inactive child stays asleep
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnEnable", "C.OnEnable", "G.OnEnable"}));
    Step();
    auto frame = Take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "G.Update"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "G.Start"), 0);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Off.Update"), 0);
}

TEST_F(Lifecycle, DisabledBehaviourWakesButStartsOnlyWhenEnabled) {
    auto loaded = LoadInline(R"({"objects": [
        {"name": "A", "components": [{"type": "LifeProbe", "enabled": false, "fields": {"label": "A"}}]}]})");
    // Awake depends on the object being active, OnEnable and Start on the behaviour being enabled
    // as well.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake"}));
    Step(2);
    EXPECT_TRUE(Take().empty());
    auto* a = loaded.roots[0]->GetComponent<LifeProbe>();
    EXPECT_FALSE(a->isActiveAndEnabled());
    a->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update",
                                                "A.LateUpdate"}));
    // Switching off and on between frames calls both hooks at once, but Start has been spent and
    // does not come again.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable", "A.OnEnable", "A.FixedUpdate", "A.Update",
                                                "A.LateUpdate"}));
}

TEST_F(Lifecycle, DestructionTakesEffectAtFrameEndAndHandlesReadNull) {
    auto loaded = LoadInline(R"({"objects": [
        {"name": "A", "components": [{"type": "LifeProbe", "fields": {"label": "A"}}], "children": [
            {"name": "Child", "components": [{"type": "LifeProbe", "fields": {"label": "Child"}}]}]},
        {"name": "B", "components": [{"type": "LifeProbe", "fields": {"label": "B"}}]}
    ]})");
    Step();
    Ref<GameObject> a = loaded.roots[0];
    Ref<LifeProbe> child = a->transform()->GetChild(0)->gameObject()->GetComponent<LifeProbe>();
    Ref<Transform> childTransform = child->transform();
    LifeProbe::onHook = [&](LifeProbe& p, const std::string& hook) {
        if (p.label == "B" && hook == "Update" && a) {
            // A has already had its Update in this frame, and still gets LateUpdate. OnDisable
            // then runs through the whole tree before the first OnDestroy, parent before child in
            // both passes.
            Destroy(a.Get());
            EXPECT_TRUE(a);  // still there until the frame ends
            EXPECT_TRUE(a->IsDestroying());
            EXPECT_TRUE(child->IsDestroying());
        }
    };
    Take();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.FixedUpdate", "Child.FixedUpdate", "B.FixedUpdate",
                                                "A.Update", "Child.Update", "B.Update", "A.LateUpdate",
                                                "Child.LateUpdate", "B.LateUpdate", "A.OnDisable",
                                                "Child.OnDisable", "A.OnDestroy", "Child.OnDestroy"}));
    EXPECT_FALSE(a);
    EXPECT_TRUE(a == nullptr);
    EXPECT_EQ(child.Get(), nullptr);
    EXPECT_EQ(childTransform.Get(), nullptr);
    // Freed slots are reused by new objects; old handles must not see them.
    for (int i = 0; i < 8; ++i) AddProbe(GameObject::Create("New"), "New");
    EXPECT_FALSE(a);
    EXPECT_FALSE(child);
    // B and the eight new objects. A is gone, and Child was never a root.
    EXPECT_EQ(world().roots().size(), 9u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto loaded = LoadInline(R"({"objects": [{"name": "A", "components": [
        {"type": "LifeProbe", "fields": {"label": "first"}}, {"type": "LifeProbe", "fields": {"label": "second"}}]}]})");
    Step();
    Take();
    GameObject* a = loaded.roots[0];
    Ref<LifeProbe> first = a->GetComponent<LifeProbe>();
    Destroy(first.Get());
    // The trace below holds just one OnDisable and one OnDestroy for this component, so the
    // repeated request is absorbed.
    Destroy(first.Get());  // twice is harmless
    Destroy(a->transform());
    EXPECT_EQ(
        Log::Texts(LogLevel::Error),
        (std::vector<std::string>{"Destroying a Transform is not allowed; destroy its GameObject instead"}));
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.FixedUpdate", "second.FixedUpdate", "first.Update",
                                                "second.Update", "first.LateUpdate", "second.LateUpdate",
                                                "first.OnDisable", "first.OnDestroy"}));
    EXPECT_FALSE(first);
    EXPECT_EQ(a->GetComponent<LifeProbe>()->label, "second");
    // The Transform counts as a component: it and "second" are left.
    EXPECT_EQ(a->components().size(), 2u);
}

TEST_F(Lifecycle, DestroyWithDelayCountsGameTime) {
    auto loaded = LoadInline(R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    Ref<GameObject> a = loaded.roots[0], b = loaded.roots[1];
    Destroy(a.Get(), 0.5f);
    Destroy(b.Get(), 0.5f);
    // Four frames add up to 0.4 s of the 0.5 s delay. The twenty paused frames add none, and one
    // more frame after them completes it for both objects.
    Frames(4, 0.1f);
    EXPECT_TRUE(a);
    Time::timeScale = 0;  // paused: the delay stands still
    Frames(20, 0.1f);
    EXPECT_TRUE(a);
    Time::timeScale = 1;
    Frames(1, 0.1f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(Lifecycle, OnDestroyMayDestroyAndCreateMore) {
    auto loaded = LoadInline(kTwoProbes);
    LifeProbe::onHook = [&](LifeProbe& p, const std::string& hook) {
        if (hook != "OnDestroy") return;
        // Destruction requested during the frame's final clean-up is carried out in that same
        // clean-up, so B is gone by the end of the single Step. The object made from B's OnDestroy
        // wakes at once and outlives it.
        if (p.label == "A") Destroy(GameObject::Find("B"));
        if (p.label == "B") AddProbe(GameObject::Create("Heir"), "Heir");
    };
    Destroy(loaded.roots[0]);
    Step();
    auto trace = Take();
    ASSERT_GE(trace.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(trace.end() - 6, trace.end()),
              (std::vector<std::string>{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy",
                                        "Heir.Awake", "Heir.OnEnable"}));
    ASSERT_EQ(world().roots().size(), 1u);
    EXPECT_EQ(world().roots()[0]->gameObject()->name, "Heir");
}

// OnDestroy is paired with Awake: an object that never woke is freed silently, though it does
// leave the list of roots.
TEST_F(Lifecycle, NeverWokenObjectGetsNoOnDestroy) {
    auto loaded = LoadInline(R"({"objects": [
        {"name": "Off", "active": false, "components": [{"type": "LifeProbe", "fields": {"label": "Off"}}]}]})");
    Destroy(loaded.roots[0]);
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(world().roots().empty());
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    auto loaded = LoadInline(R"({"objects": [
        {"name": "Off", "active": false},
        {"name": "A", "position": [3, 4], "components": [{"type": "LifeProbe", "fields": {"label": "A"}}]}]})");
    Take();
    Transform* a = loaded.roots[1]->transform();
    loaded.roots[0]->transform()->SetPosition({1, 1, 0});
    a->SetParent(loaded.roots[0]->transform());
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable"}));
    EXPECT_EQ(a->position(), (Vector3{3, 4, 0}));
    // The world position is kept and the local one recomputed: (3, 4, 0) less the parent's (1, 1,
    // 0) gives (2, 3, 0).
    EXPECT_EQ(a->localPosition(), (Vector3{2, 3, 0}));
    EXPECT_EQ(world().roots().size(), 1u);
    // A null parent makes the object a root again. It is then no longer under an inactive parent,
    // and so is enabled at once.
    a->SetParent(nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnEnable"}));
    EXPECT_EQ(world().roots().size(), 2u);
}

TEST_F(Lifecycle, ReactivatingFromOnDisableLeavesTheOtherBehavioursRunning) {
    auto loaded = LoadInline(R"({"objects": [{"name": "A", "components": [
        {"type": "LifeProbe", "fields": {"label": "A1"}}, {"type": "LifeProbe", "fields": {"label": "A2"}}]}]})");
    GameObject* a = loaded.roots[0];
    Step();
    Take();
    LifeProbe::onHook = [a](LifeProbe& p, const std::string& hook) {
        // Runs while the deactivation is still going through the object's behaviours, before A2
        // has had its turn.
        if (p.label == "A1" && hook == "OnDisable") a->SetActive(true);
    };
    a->SetActive(false);
    LifeProbe::onHook = nullptr;
    // A2 receives neither hook: the object is active again before its turn, so it was never
    // disabled. The Step below confirms that it still gets its Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A1.OnDisable", "A1.OnEnable"}));
    ASSERT_TRUE(a->activeInHierarchy());
    Step();
    const auto trace = Take();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "A2.Update"), trace.end());
}

}  // namespace
