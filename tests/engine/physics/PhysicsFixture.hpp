/*
 * Shared base for the physics tests: it gives each one a fresh engine with the physics module and
 * builds scenes from inline JSON. Steps then advances the world, while Recorder components
 * attached through Record write contact callbacks into one event list that Count searches. Objects
 * must be built before they are looked up or recorded.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/World.hpp"
#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/Time.hpp"

namespace engine::test {

/// Records every contact callback as "Kind:other" into a shared list.
class Recorder : public Behaviour {
public:
    // Borrowed, not owned; while it is null nothing is written, but lastEnter and the hooks still
    // work.
    std::vector<std::string>* out = nullptr;
    std::function<void(const Collision2D&)> onEnter;
    std::function<void(Collider2D*)> onTriggerEnter;
    Collision2D lastEnter;
    // An entry holds the kind, the recorder's own object and the other one, as in
    // "Enter:Crate:Ground"; a null other is written as "?".
    void Note(const char* kind, const GameObject* other) {
        if (out)
            out->push_back(std::string(kind) + ":" + gameObject()->name + ":" + (other ? other->name : "?"));
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Stored before the hook runs, so onEnter can already read it.
        lastEnter = c;
        Note("Enter", c.gameObject);
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("Stay", c.gameObject); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("Exit", c.gameObject); }
    void OnTriggerEnter2D(Collider2D* o) override {
        Note("TEnter", o->gameObject());
        if (onTriggerEnter) onTriggerEnter(o);
    }
    void OnTriggerStay2D(Collider2D* o) override { Note("TStay", o->gameObject()); }
    void OnTriggerExit2D(Collider2D* o) override { Note("TExit", o->gameObject()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The query flags and the log are static and outlive an engine, so they are reset here to keep
    // one test's changes out of the next.
    void SetUp() override {
        Physics2D::queriesHitTriggers = true;
        Physics2D::queriesStartInColliders = true;
        Log::Clear();
        engine = std::make_unique<Engine>();
        AddPhysicsModule(*engine);
        RegisterPhysicsTypes(Registry::Instance());
    }
    // The engine must go first: recorders point into events, which is declared after engine and
    // would otherwise be destroyed before it.
    void TearDown() override { engine.reset(); }

    /// Builds objects from the JSON text of an "objects" list; fails the test on load errors.
    LoadResult Build(const std::string& objects, bool expectOk = true) {
        Json scene = Json::parse("{\"name\": \"inline\", \"objects\": " + objects + "}");
        LoadResult r = SceneLoader::BuildScene(scene, "inline");
        // Pass false to inspect load errors in the returned result instead of failing on them.
        if (expectOk) {
            EXPECT_TRUE(r.ok()) << r.ErrorText();
        }
        return r;
    }
    GameObject* Find(const std::string& name) { return engine->world().Find(name); }
    template <class T>
    T* Get(const std::string& name) {
        // Null means either that the object is missing or that it lacks the component.
        GameObject* go = Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    Recorder* Record(const std::string& name) {
        auto* r = Find(name)->AddComponent<Recorder>();
        r->out = &events;
        return r;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(Time::fixedDeltaTime);
    }
    // Matches whole entries, so both object names must be given.
    int Count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
    bool HasErrorContaining(const std::string& s) const {
        for (auto& t : Log::Texts(LogLevel::Error))
            if (t.find(s) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<Engine> engine;
    std::vector<std::string> events;
};

// A single object without list brackets, to be joined with others inside "[...]"; its top surface
// is at y = 0.5.
inline const char* kGround = R"({"id": "ground", "name": "Ground", "position": [0, 0],
  "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]})";

}  // namespace engine::test
