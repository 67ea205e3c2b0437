#include <gtest/gtest.h>

#include "TestTypes.h"
#include "platform/data/TypeInfo.h"
#include "support/World.h"

namespace datatest {
namespace {

// A base named by Reflector::Base, one inherited without a Reflect of its
// own, and classes that name no base at all.
class Plate : public engine::DataAsset {
public:
    int size = 1;
    BILLFOLD_REFLECT(Plate, size)
};
class GoldPlate : public Plate {
public:
    int carats = 0;
    BILLFOLD_REFLECT_DERIVED(GoldPlate, Plate, carats)
};
class StampedGoldPlate : public GoldPlate {};  // inherits GoldPlate's fields
class Loner : public engine::DataAsset {
public:
    int weight = 0;
    BILLFOLD_REFLECT(Loner, weight)
};
class Lamp : public Behaviour {
public:
    float brightness = 1.0f;
    BILLFOLD_REFLECT(Lamp, brightness)
};
// Reflects a base's field without naming the base: the field's class is recorded.
class Tray : public Plate {
public:
    BILLFOLD_REFLECT(Tray, size)
};
class UnreflectedLoner : public Loner {};
class Unreflected : public GoldPlate {};
class Late : public Unreflected {
public:
    int extra = 0;
    BILLFOLD_REFLECT_DERIVED(Late, GoldPlate, extra)
};

TEST(ReflectBaseTest, SubtypeTestsWalkTheRecordedBases) {
    using engine::Reflect;
    struct Case {
        const engine::TypeInfo& type;
        const engine::TypeInfo& base;
        bool isA;
    };
    const Case cases[] = {
        {Reflect<GoldPlate>(), Reflect<Plate>(), true},
        {Reflect<StampedGoldPlate>(), Reflect<Plate>(), true},
        {Reflect<StampedGoldPlate>(), Reflect<GoldPlate>(), true},
        {Reflect<Plate>(), Reflect<GoldPlate>(), false},
        {Reflect<Loner>(), Reflect<Plate>(), false},
        {Reflect<GoldPlate>(), Reflect<Loner>(), false},
        // The engine's root classes hold whether or not a class names them.
        {Reflect<Loner>(), Reflect<engine::DataAsset>(), true},
        {Reflect<StampedGoldPlate>(), Reflect<engine::Object>(), true},
        {Reflect<Lamp>(), Reflect<Behaviour>(), true},
        {Reflect<Lamp>(), Reflect<engine::Component>(), true},
        {Reflect<Lamp>(), Reflect<engine::DataAsset>(), false},
        {Reflect<engine::DataAsset>(), Reflect<Loner>(), false},
        {Reflect<IntNumber>(), Reflect<NumberAsset>(), true},
        {Reflect<Plate>(), Reflect<Plate>(), true},
        // Known through the class its reflected field is declared in.
        {Reflect<Tray>(), Reflect<Plate>(), true},
        {Reflect<Tray>(), Reflect<Loner>(), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].type.IsA(cases[i].base), cases[i].isA);
    }
}

TEST(ReflectBaseTest, TypeOfAnUnreflectedClassIsItsNearestReflectedBaseAndFollowsNewTypes) {
    testing_support::World world;
    UnreflectedLoner loner;
    Unreflected unreflected;
    EXPECT_EQ(engine::TypeOf(loner), &engine::Reflect<Loner>());
    EXPECT_EQ(engine::TypeOf(loner), &engine::Reflect<Loner>());  // from the cache
    EXPECT_EQ(engine::TypeOf(unreflected), &engine::Reflect<GoldPlate>());
    // Reflecting the class itself later changes the answer: the cache is not stale.
    EXPECT_EQ(engine::TypeOf(unreflected), &engine::Reflect<GoldPlate>());
    engine::Reflect<Unreflected>();
    EXPECT_EQ(engine::TypeOf(unreflected), &engine::Reflect<Unreflected>());
    Late late;
    EXPECT_EQ(engine::TypeOf(late), &engine::Reflect<Late>());
}

}  // namespace
}  // namespace datatest
