/*
 * Checks the event bus from outside: who hears a post, in what order, what gets logged and how
 * many listeners stay registered. Listener components register when enabled and unregister when
 * disabled, while other tests hand bare callbacks straight to EventDispatcher. Listener calls land
 * in the shared g_calls list as text such as Door<-Star, so one comparison covers receiver, sender
 * and order. Registrations outlive a post, which is why several tests post twice and compare.
 */
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkScene.hpp"
#include "core/World.hpp"
#include "framework/EventDispatcherExtension.hpp"

namespace starlock::test {
namespace {

using engine::Log;
using engine::LogLevel;

// Shared by all Listener objects and emptied in SetUp, since a namespace-scope list would
// otherwise carry calls from one test into the next.
std::vector<std::string> g_calls;

class Listener final : public engine::Behaviour {
public:
    // Writes none for a null sender and adds +param only when a payload came along, so a plain
    // post from Star heard by A reads A<-Star.
    void OnEvent(engine::Component* sender, const std::any& param) {
        g_calls.push_back(name() + "<-" + (sender ? sender->name() : "none") +
                          (param.has_value() ? "+param" : ""));
        // Thrown after the call is recorded, so a failing listener still shows up in g_calls; its
        // text ends up in the logged warning.
        if (fails) throw std::runtime_error("broken " + name());
    }
    void OnEnable() override {
        EventDispatcherExtension::RegisterListener(this, EventID::CollectStar, callback);
    }
    void OnDisable() override {
        EventDispatcherExtension::RemoveListener(this, EventID::CollectStar, callback);
    }
    bool fails = false;
    // Bound to this object and method, so a callback built later from the same pair compares equal
    // and can stand in for it when removing.
    EventCallback callback{this, &Listener::OnEvent};
};

class Poster final : public engine::Behaviour {
public:
    void Post() { EventDispatcherExtension::PostEvent(this, EventID::CollectStar); }
};

class EventDispatcherTest : public FrameworkScene {
protected:
    void SetUp() override {
        FrameworkScene::SetUp();
        g_calls.clear();
    }
    Listener* MakeListener(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<Listener>();
    }
    Poster* MakePoster() { return engine::GameObject::Create("Star")->AddComponent<Poster>(); }
};

TEST_F(EventDispatcherTest, PostCallsListenersInRegistrationOrderWithTheSender) {
    MakeListener("LevelManager");
    MakeListener("Door");
    MakePoster()->Post();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"LevelManager<-Star", "Door<-Star"}));
    EXPECT_TRUE(Log::Texts(LogLevel::Warning).empty());
}

TEST_F(EventDispatcherTest, WarningsNameTheEventWhenNobodyListens) {
    struct Case {
        std::function<void()> act;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {[] { EventDispatcher::PostEvent(EventID::CollectStar); },
         "PostEvent, event : CollectStar, no listener for this event"},
        {[] { EventDispatcher::RemoveListener(EventID::UpdateData, EventCallback{}); },
         "RemoveListener, event : UpdateData, no listener found"},
        {[] { EventDispatcher::PostEvent(EventID::RevivePlayer); },
         "PostEvent, event : RevivePlayer, no listener for this event"},
        // A refresh notice with no label to refresh is play, not a fault: a level posts it as
        // it starts, with no coin label on screen.
        {[] { EventDispatcher::PostEvent(EventID::UpdateData); }, ""},
    };
    for (const auto& c : cases) {
        Log::Clear();
        c.act();
        // An empty text becomes an empty list, meaning no warning at all; a list holding one blank
        // string would demand a blank warning instead.
        const std::vector<std::string> expected =
            c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning};
        EXPECT_EQ(Log::Texts(LogLevel::Warning), expected);
    }
}

TEST_F(EventDispatcherTest, ThrowingListenerIsDroppedAndTheNextOneStillHearsThePost) {
    MakeListener("A");
    MakeListener("B")->fails = true;
    MakeListener("C");
    Poster* poster = MakePoster();
    poster->Post();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A<-Star", "B<-Star", "C<-Star"}));
    EXPECT_EQ(Log::Texts(LogLevel::Warning),
              std::vector<std::string>{"Error when PostEvent : CollectStar, message : broken B"});
    // B costs one warning and its registration, so three listeners become two, while C behind it
    // was still called.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::CollectStar), 2);

    g_calls.clear();
    poster->Post();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A<-Star", "C<-Star"}));
}

// Dropping the last listener must remove the event's whole entry, so that the next post is treated
// as one nobody listens to.
TEST_F(EventDispatcherTest, OnlyThrowingListenerLeavesNoEntry) {
    MakeListener("A")->fails = true;
    Poster* poster = MakePoster();
    poster->Post();
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::CollectStar));
    Log::Clear();
    poster->Post();
    EXPECT_EQ(Log::Count("PostEvent, event : CollectStar, no listener for this event"), 1);
}

TEST_F(EventDispatcherTest, DuplicateCallbackRunsTwiceAndEachRemovalTakesOneCopy) {
    Listener* a = MakeListener("A");  // registered once in OnEnable
    // An equal callback is kept as a second entry, not merged with the first, so one post calls A
    // twice and it takes two removals to silence it.
    EventDispatcher::RegisterListener(EventID::CollectStar, EventCallback{a, &Listener::OnEvent});
    Poster* poster = MakePoster();
    poster->Post();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A<-Star", "A<-Star"}));

    g_calls.clear();
    EventDispatcher::RemoveListener(EventID::CollectStar, a->callback);
    poster->Post();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A<-Star"}));

    EventDispatcher::RemoveListener(EventID::CollectStar, a->callback);
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::CollectStar));
    Log::Clear();
    poster->Post();
    EXPECT_EQ(Log::Count("PostEvent, event : CollectStar, no listener for this event"), 1);
}

TEST_F(EventDispatcherTest, DisablingRemovesTheStoredCallbackAndUnknownCallbacksAreSilent) {
    Listener* a = MakeListener("A");
    Listener* b = MakeListener("B");
    // CollectStar has two listeners here, so a callback that matches neither is ignored quietly;
    // the removal warning is for an event with no listeners.
    EventDispatcher::RemoveListener(EventID::CollectStar,
                                    EventCallback{[](engine::Component*, const std::any&) {}});
    EXPECT_TRUE(Log::Texts(LogLevel::Warning).empty());
    a->SetEnabled(false);
    MakePoster()->Post();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B<-Star"}));
    (void)b;
}

TEST_F(EventDispatcherTest, CallbacksMatchBySameMethodOnSameObject) {
    Listener* a = MakeListener("A");
    Listener* b = MakeListener("B");
    // A lambda bound to an object has no method to compare by. Copies of one such callback match,
    // while callbacks made from separately written lambdas differ, even with the same owner and
    // the same text.
    EventCallback bound{a, [](engine::Component*, const std::any&) {}};
    EventCallback copy = bound;
    EXPECT_TRUE((EventCallback{a, &Listener::OnEvent} == a->callback));
    EXPECT_FALSE((EventCallback{b, &Listener::OnEvent} == a->callback));
    EXPECT_TRUE(copy == bound);
    EXPECT_FALSE((EventCallback{a, [](engine::Component*, const std::any&) {}} == bound));
}

TEST_F(EventDispatcherTest, ListenersAddedDuringAPostWaitForTheNextPost) {
    int late = 0;
    EventCallback lateCallback{[&late](engine::Component*, const std::any&) { ++late; }};
    EventCallback adder{[&](engine::Component*, const std::any&) {
        // Registers while the post is running. The first post leaves late at 0; the second calls
        // only the copy present when it began, giving 1, and the copy added during it waits in
        // turn.
        EventDispatcher::RegisterListener(EventID::UpdateData, lateCallback);
    }};
    EventDispatcher::RegisterListener(EventID::UpdateData, adder);
    EventDispatcher::PostEvent(EventID::UpdateData, nullptr, 7);
    EXPECT_EQ(late, 0);
    EventDispatcher::PostEvent(EventID::UpdateData);
    EXPECT_EQ(late, 1);
}

TEST_F(EventDispatcherTest, ListenersRemovedDuringAPostAreSkippedAndNoOtherIsMissed) {
    // Each case: which of A, B, C, D the listener B removes while it runs.
    struct Case {
        const char* what;
        std::vector<std::string> removes;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"itself", {"B"}, {"A", "B", "C", "D"}},
        {"an earlier one", {"A"}, {"A", "B", "C", "D"}},
        {"a later one", {"C"}, {"A", "B", "D"}},
        {"everyone", {"A", "B", "C", "D"}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Callbacks of the previous case hold references to its heard and callbacks, which are
        // gone by now, so they must leave the bus before the next post.
        EventDispatcher::ClearAllListener();
        std::vector<std::string> heard;
        std::map<std::string, EventCallback> callbacks;
        // The lambdas look into callbacks only when they run, after all four are stored, so B can
        // remove listeners created after it. The name is captured by value because the loop
        // variable ends with each turn.
        for (const std::string name : {"A", "B", "C", "D"})
            callbacks[name] =
                EventCallback{[&heard, &callbacks, &c, name](engine::Component*, const std::any&) {
                    // Recorded before removing, so B appears even when it removes itself. Taking A
                    // out must not make the post step over C.
                    heard.push_back(name);
                    if (name == "B")
                        for (const auto& r : c.removes)
                            EventDispatcher::RemoveListener(EventID::UpdateData, callbacks[r]);
                }};
        for (const std::string name : {"A", "B", "C", "D"})
            EventDispatcher::RegisterListener(EventID::UpdateData, callbacks[name]);
        EventDispatcher::PostEvent(EventID::UpdateData);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateData),
                  static_cast<int>(4 - c.removes.size()));
    }
}

TEST_F(EventDispatcherTest, DestroyedListenersAreDroppedWithoutBeingCalled) {
    Listener* a = MakeListener("A");
    Listener* b = MakeListener("B");
    engine::GameObject* bObject = b->gameObject();
    // Destroyed without OnDisable removing it: only possible when the callback was registered
    // by someone else, so register a second copy by hand.
    EventDispatcher::RegisterListener(EventID::UpdateData, EventCallback{b, &Listener::OnEvent});
    // B was registered before A, so the post meets the destroyed listener first and has to carry
    // on past it to reach A.
    EventDispatcher::RegisterListener(EventID::UpdateData, EventCallback{a, &Listener::OnEvent});
    engine::Destroy(bObject);
    // The frame completes the destruction. B's OnDisable removes only its CollectStar callback, so
    // both UpdateData entries are still there.
    Step();
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateData), 2);

    EventDispatcher::PostEvent(EventID::UpdateData);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A<-none"}));
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateData), 1);
    EXPECT_EQ(
        Log::Count("Error when PostEvent : UpdateData, message : the listener's object has been destroyed"),
        1);
}

TEST_F(EventDispatcherTest, RemoveRedundanciesDropsEmptyAndDestroyedCallbacks) {
    Listener* a = MakeListener("A");
    Listener* b = MakeListener("B");
    // Two kinds of dead entry share this event, an empty callback and one whose object is
    // destroyed below, and a second event gets one too, so the sweep must cover both kinds and go
    // beyond one event.
    EventDispatcher::RegisterListener(EventID::UpdateData, EventCallback{});
    EventDispatcher::RegisterListener(EventID::UpdateData, EventCallback{b, &Listener::OnEvent});
    EventDispatcher::RegisterListener(EventID::RevivePlayer, EventCallback{b, &Listener::OnEvent});
    engine::Destroy(b->gameObject());
    Step();
    EventDispatcher::RemoveRedundancies();
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::UpdateData));
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::RevivePlayer));
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::CollectStar), 1);  // A, registered in OnEnable
    (void)a;
    EventDispatcher::ClearAllListener();
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::CollectStar));
}

// Registering an empty callback is accepted; the failure shows only when a post reaches it, and
// the entry is then logged and dropped.
TEST_F(EventDispatcherTest, EmptyCallbackFailsLikeAThrowingListener) {
    EventDispatcher::RegisterListener(EventID::UpdateData, EventCallback{});
    EventDispatcher::PostEvent(EventID::UpdateData);
    EXPECT_EQ(Log::Count("Error when PostEvent : UpdateData, message : the listener is empty"), 1);
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::UpdateData));
}

}  // namespace
}  // namespace starlock::test
