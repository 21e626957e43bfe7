// The registry of component types: a name names one type, and a registered base gives its
// settings to every type built on it.

#include <gtest/gtest.h>

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "support/SceneFixture.hpp"

namespace {

using namespace engine;

class Vehicle : public Behaviour {
public:
    static void Describe(Fields<Vehicle>& f) {
        f("wheels", &Vehicle::wheels).Range(0, 18);
        f.Method("Honk", &Vehicle::Honk);
    }
    int wheels = 4;
    int honks = 0;
    void Honk() { ++honks; }
};

// Something before the base, so that the base part does not start where the object does.
struct Paint {
    virtual ~Paint() = default;
    float gloss = 0.25f;
};

class Truck final : public Paint, public Vehicle {
public:
    static void Describe(Fields<Truck>& f) { f("load", &Truck::load); }
    float load = 0;
};

class Bicycle final : public Vehicle {};  // declares nothing of its own

// Declares its base's settings again itself, as a mechanism described through its base's
// declarations does.
class Tram final : public Vehicle {
public:
    static void Describe(Fields<Tram>& f) {
        f("wheels", &Tram::wheels).Range(0, 18);
        f.Method("Honk", &Tram::Honk);
    }
};

class Impostor final : public Behaviour {};

class RegistryTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Registry::Instance().RegisterBase<Vehicle>("Vehicle");
        Registry::Instance().Register<Truck>("Truck");
        Registry::Instance().Register<Bicycle>("Bicycle");
        Registry::Instance().Register<Tram>("Tram");
    }
};

TEST_F(RegistryTest, ARegisteredBaseGivesItsSettingsAndOperationsToTheTypesBuiltOnIt) {
    const TypeInfo* truck = Registry::Instance().Find("Truck");
    ASSERT_NE(truck, nullptr);
    ASSERT_EQ(truck->fields.size(), 2u);
    EXPECT_EQ(truck->fields[0].name, "wheels");  // the base's first
    EXPECT_EQ(truck->fields[1].name, "load");
    ASSERT_NE(truck->FindMethod("Honk"), nullptr);
    EXPECT_EQ(Registry::Instance().Find("Bicycle")->fields.size(), 1u);
    // Declared again by the type itself: still one setting and one operation.
    EXPECT_EQ(Registry::Instance().Find("Tram")->fields.size(), 1u);
    EXPECT_EQ(Registry::Instance().Find("Tram")->methods.size(), 1u);
    EXPECT_FALSE(Registry::Instance().Find("Vehicle")->creatable);

    auto r = LoadInline(R"({"objects": [
        {"name": "T", "components": [{"type": "Truck", "fields": {"wheels": 10, "load": 2.5}}]},
        {"name": "B", "components": [{"type": "Bicycle", "fields": {"wheels": 2}}]}]})");
    ASSERT_EQ(r.roots.size(), 2u);
    Truck* t = r.roots[0]->GetComponent<Truck>();
    EXPECT_EQ(t->wheels, 10);
    EXPECT_EQ(t->load, 2.5f);
    EXPECT_EQ(t->gloss, 0.25f);  // untouched by the base's settings
    EXPECT_EQ(r.roots[1]->GetComponent<Bicycle>()->wheels, 2);
    EXPECT_TRUE(truck->FindMethod("Honk")->call(truck->self(t), nullptr));
    EXPECT_EQ(t->honks, 1);
    EXPECT_EQ(truck->Defaults()["wheels"], 4);
    // The base's range holds in the types built on it, and the base cannot be placed itself.
    EXPECT_FALSE(
        LoadInline(
            R"({"objects": [{"name": "T", "components": [{"type": "Truck", "fields": {"wheels": 19}}]}]})",
            "bad.json", true)
            .ok());
    EXPECT_FALSE(
        LoadInline(R"({"objects": [{"name": "V", "components": [{"type": "Vehicle"}]}]})", "bad.json", true)
            .ok());
}

TEST_F(RegistryTest, ASecondTypeUnderATakenNameIsRefusedNamingBoth) {
    const size_t before = Registry::Instance().Conflicts().size();
    Registry::Instance().Register<Truck>("Truck");  // the same type again is harmless
    EXPECT_EQ(Registry::Instance().Conflicts().size(), before);
    Log::Clear();
    TypeInfo& kept = Registry::Instance().Register<Impostor>("Truck");
    EXPECT_EQ(kept.className, "Truck");
    ASSERT_EQ(Registry::Instance().Conflicts().size(), before + 1);
    EXPECT_EQ(Registry::Instance().Conflicts().back(),
              "component type name 'Truck' is taken by Truck; refusing Impostor");
    ASSERT_EQ(Log::Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(Registry::Instance().Find("Truck")->cppType, std::type_index(typeid(Truck)));
}

// A type is named once, by its class; its run-wide state's reset comes with its registration
// and runs once per ResetShared() however often the type is registered.
class Ferry final : public Behaviour {
public:
    static inline int crossings = 0;
    static void ResetShared() { crossings = 0; }
};

int g_otherResets = 0;
void ResetOther() {
    ++g_otherResets;
}

TEST_F(RegistryTest, ATypeIsNamedByItsClassAndBringsItsResetWithItsRegistration) {
    Registry& registry = Registry::Instance();
    EXPECT_EQ(registry.Register<Ferry>(&Ferry::ResetShared).name, "Ferry");
    registry.Register<Ferry>(&Ferry::ResetShared);  // again: harmless, the reset is kept once
    registry.AddReset(&ResetOther);
    registry.AddReset(&ResetOther);
    ASSERT_NE(registry.Find("Ferry"), nullptr);
    Ferry::crossings = 3;
    g_otherResets = 0;
    registry.ResetShared();
    EXPECT_EQ(Ferry::crossings, 0);
    EXPECT_EQ(g_otherResets, 1);
}

}  // namespace
