#pragma once
// Asset and component types used by the data tests, and the JSON fixtures'
// "type" names for them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Prelude.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"

namespace datatest {

enum class DoorKind { Add, Subtract, Multiply, Divide };
BILLFOLD_ENUM(DoorKind, Add, Subtract, Multiply, Divide)

enum class Unnamed : std::uint8_t { Zero, One };

// Lifecycle calls of the test assets, in order ("OnEnable level").
std::vector<std::string>& Calls();

struct Offer {
    int price = 0;
    std::string label;
    BILLFOLD_REFLECT(Offer, price, label)
};

// Mirrors the shape of the variable hierarchy: an abstract base with fields,
// a template adding the value, concrete classes with no Reflect of their own.
class NumberAsset : public engine::DataAsset {
public:
    bool bound = false;
    virtual int Kind() const = 0;
    void OnEnable() override { Calls().push_back("OnEnable " + name()); }
    void OnDisable() override { Calls().push_back("OnDisable " + name()); }
    BILLFOLD_REFLECT(NumberAsset, bound)
};

template <class T>
class Number : public NumberAsset {
public:
    T value{};
    static void Reflect(engine::Reflector<Number<T>>& r) {
        r.template Base<NumberAsset>().Field("value", &Number::value);
    }
};

class IntNumber : public Number<int> {
public:
    int Kind() const override { return 1; }
};

class FloatNumber : public Number<float> {
public:
    int Kind() const override { return 2; }
};

// One field of every authorable kind.
class Catalogue : public engine::DataAsset {
public:
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string title;
    DoorKind door = DoorKind::Add;
    Unnamed plain = Unnamed::Zero;
    engine::Vector2 v2{0.0f};
    engine::Vector3 v3{0.0f};
    engine::Vector4 v4{0.0f};
    engine::Quaternion rot = engine::QuaternionIdentity();
    engine::Color tint = engine::Color::white();
    engine::LayerMask mask;
    IntNumber* counter = nullptr;
    NumberAsset* anyNumber = nullptr;
    Catalogue* next = nullptr;
    engine::PrefabRef prefab = nullptr;
    std::vector<int> list;
    std::array<float, 3> triple{};
    std::vector<Offer> offers;
    Offer featured;
    std::vector<IntNumber*> counters;
    nlohmann::json extra;

    int countAtEnable = -1;
    void OnEnable() override {
        countAtEnable = count;
        Calls().push_back("OnEnable " + name());
    }
    void OnDisable() override { Calls().push_back("OnDisable " + name()); }

    BILLFOLD_REFLECT(Catalogue, flag, count, big, small, ratio, precise, title, door, plain, v2, v3,
                     v4, rot, tint, mask, counter, anyNumber, next, prefab, list, triple, offers,
                     featured, counters, extra)
};

class Gate : public engine::Behaviour {
public:
    int value = 1;
    DoorKind door = DoorKind::Add;
    Ref<Transform> target;
    Ref<Gate> partner;
    IntNumber* counter = nullptr;

    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }

    BILLFOLD_REFLECT(Gate, value, door, target, partner, counter)
};

// Derives from a reflected class without reflecting itself.
class SlidingGate : public Gate {};

// A component nobody reflected.
class Plain : public engine::Behaviour {
public:
    int hidden = 0;
};

void RegisterTestTypes();

// tests/platform/data/fixtures/<name>
std::string Fixture(const std::string& name);

}  // namespace datatest
