/*
 * Reads JSON values into the fields of reflected objects and collects what is wrong instead of
 * stopping. ReadFields starts a short-lived Reader whose Fields matches keys to fields and whose
 * Value switches on the field's kind; structs and lists call back into these two, so nested data
 * follows the same path. Keys that are absent leave their fields as they were, and a rejected
 * scalar is not written. Each problem carries a path such as "items[2].price", built up on the way
 * down.
 */
#include "platform/data/FieldReader.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Prefab.h"
#include "platform/data/FieldType.h"
#include "platform/data/TypeInfo.h"

namespace engine {

using nlohmann::json;

namespace {

class Reader {
public:
    Reader(const FieldReadContext& context, std::vector<FieldProblem>& problems)
        : context_(context), problems_(problems) {}

    // Walks the JSON's keys, not the type's fields, so a missing field is no problem here while an
    // unknown key is one. A bad entry does not stop the ones after it.
    void Fields(const TypeInfo& type, void* object, const json& fields, const std::string& prefix,
                std::initializer_list<std::string_view> skip) {
        if (!fields.is_object()) {
            Problem(prefix.empty() ? "(fields)" : prefix,
                    "expected an object of fields, got " + DescribeJson(fields));
            return;
        }
        for (const auto& [key, value] : fields.items()) {
            bool skipped = false;
            // Matches names at this level alone: a struct field is read with an empty skip list,
            // so its own "name" is still read.
            for (std::string_view s : skip) skipped = skipped || s == key;
            if (skipped) continue;
            const std::string path = Join(prefix, key);
            const FieldInfo* field = type.FindField(key);
            if (field == nullptr) {
                Problem(path, "unknown field of " + type.name() + Known(type));
                continue;
            }
            Value(*field->type, field->address(object), value, path);
        }
    }

    // kind() decides which static_cast is applied to type and target, so a FieldType must report
    // the kind that fits the object behind target; nothing else here checks it.
    void Value(const FieldType& type, void* target, const json& value, const std::string& path) {
        switch (type.kind()) {
            case FieldKind::Bool:
                if (!value.is_boolean()) return Expected(path, "true or false", value);
                *static_cast<bool*>(target) = value.get<bool>();
                return;
            case FieldKind::Integer:
                return Integer(static_cast<const IntegerFieldType&>(type), target, value, path);
            case FieldKind::Real:
                return Real(static_cast<const RealFieldType&>(type), target, value, path);
            case FieldKind::String:
                if (!value.is_string()) return Expected(path, "a string", value);
                *static_cast<std::string*>(target) = value.get<std::string>();
                return;
            case FieldKind::Enum:
                return Enum(static_cast<const EnumFieldType&>(type), target, value, path);
            case FieldKind::Vector2:
                // Hands over the address of x and treats the components as consecutive floats, so
                // the vector types must keep x, y, z, w adjacent and in that order.
                return Vector(static_cast<float*>(&static_cast<Vector2*>(target)->x), 2, value,
                              path);
            case FieldKind::Vector3:
                return Vector(static_cast<float*>(&static_cast<Vector3*>(target)->x), 3, value,
                              path);
            case FieldKind::Vector4:
                return Vector(static_cast<float*>(&static_cast<Vector4*>(target)->x), 4, value,
                              path);
            case FieldKind::Quaternion:
                return ReadQuaternion(*static_cast<Quaternion*>(target), value, path);
            case FieldKind::Color:
                return ReadColor(*static_cast<Color*>(target), value, path);
            case FieldKind::LayerMask:
                return ReadLayerMask(*static_cast<LayerMask*>(target), value, path);
            case FieldKind::Asset:
                return Asset(static_cast<const AssetFieldType&>(type), target, value, path);
            case FieldKind::Prefab:
                return ReadPrefab(*static_cast<const Prefab**>(target), value, path);
            case FieldKind::ObjectRef:
                return ObjectRef(static_cast<const ObjectRefFieldType&>(type), target, value, path);
            case FieldKind::List:
                return List(static_cast<const ListFieldType&>(type), target, value, path);
            case FieldKind::Struct:
                if (!value.is_object()) return Expected(path, "an object", value);
                Fields(static_cast<const StructFieldType&>(type).structType(), target, value, path,
                       {});
                return;
            case FieldKind::Json:
                *static_cast<json*>(target) = value;
                return;
        }
    }

private:
    static std::string Join(const std::string& prefix, const std::string& name) {
        return prefix.empty() ? name : prefix + "." + name;
    }
    static std::string Known(const TypeInfo& type) {
        if (type.fields().empty()) return " (it has no authorable fields)";
        std::string out = " (known: ";
        for (std::size_t i = 0; i < type.fields().size(); ++i) {
            if (i > 0) out += ", ";
            out += type.fields()[i].name;
        }
        return out + ")";
    }
    void Problem(const std::string& path, std::string message) {
        problems_.push_back(FieldProblem{path, std::move(message)});
    }
    void Expected(const std::string& path, std::string_view what, const json& got) {
        Problem(path, fmt::format("expected {}, got {}", what, DescribeJson(got)));
    }

    // An integral JSON number within [min, max].
    bool WholeNumber(const json& value, std::int64_t min, std::int64_t max,
                     std::string_view typeName, const std::string& path, std::int64_t& out) {
        // The JSON library keeps non-negative literals it parses as unsigned, so they are compared
        // before any cast: 18446744073709551615 cast first would become -1 and could pass as in
        // range. For a field of 0..255, 300 is refused here.
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(max)) {
                Problem(path,
                        fmt::format("{} is out of range for {} ({}..{})", u, typeName, min, max));
                return false;
            }
            out = static_cast<std::int64_t>(u);
            return true;
        }
        // 3.0 is stored as floating point and so is refused even though its value is whole.
        if (!value.is_number_integer()) {
            Expected(path, "an integer", value);
            return false;
        }
        const auto i = value.get<std::int64_t>();
        if (i < min || i > max) {
            Problem(path, fmt::format("{} is out of range for {} ({}..{})", i, typeName, min, max));
            return false;
        }
        out = i;
        return true;
    }

    void Integer(const IntegerFieldType& type, void* target, const json& value,
                 const std::string& path) {
        std::int64_t v = 0;
        if (WholeNumber(value, type.min(), type.max(), type.name(), path, v)) type.Set(target, v);
    }

    void Real(const RealFieldType& type, void* target, const json& value, const std::string& path) {
        if (!value.is_number()) return Expected(path, "a number", value);
        const double v = value.get<double>();
        // Converting a double beyond float's range is undefined, so 1e39 is refused for a float
        // field but passed on for a field of another type.
        if (type.type() == typeid(float) &&
            std::abs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
            return Problem(path, fmt::format("{} is out of range for float", v));
        }
        type.Set(target, v);
    }

    // Takes a name from the enum's table or a plain number. A number is held to type.min() and
    // type.max() but not matched against the table, so a value without a name can be set.
    void Enum(const EnumFieldType& type, void* target, const json& value, const std::string& path) {
        const EnumTable* table = type.table();
        if (value.is_string()) {
            const auto name = value.get<std::string>();
            if (table == nullptr) {
                return Problem(path, fmt::format("{} has no value names; give a number, not \"{}\"",
                                                 type.name(), name));
            }
            if (auto v = table->ValueOf(name)) return type.Set(target, *v);
            return Problem(path, fmt::format("unknown {} \"{}\" (expected one of: {})", type.name(),
                                             name, table->NameList()));
        }
        if (!value.is_number_integer()) {
            return Expected(path, fmt::format("a {} name or number", type.name()), value);
        }
        std::int64_t v = 0;
        if (WholeNumber(value, type.min(), type.max(), type.name(), path, v)) type.Set(target, v);
    }

    // Reports and returns false on anything but a number, leaving out untouched so the caller can
    // give up before writing its target.
    bool Number(const json& value, const std::string& path, float& out) {
        if (!value.is_number()) {
            Expected(path, "a number", value);
            return false;
        }
        out = value.get<float>();
        return true;
    }

    // [x, y, ...] with exactly `n` numbers, or {"x": .., "y": ..} with any of them.
    void Vector(float* components, int n, const json& value, const std::string& path) {
        static constexpr const char* kNames[] = {"x", "y", "z", "w"};
        // Works on a copy seeded with the current values. An object form may then name some
        // components, so {"y": 2} on (1, 5, 3) gives (1, 2, 3), and a bad element leaves the
        // target as it was. The n tests keep a 2-vector from being read past its end.
        float parsed[4] = {components[0], components[1], n > 2 ? components[2] : 0.0f,
                           n > 3 ? components[3] : 0.0f};
        if (value.is_array()) {
            if (static_cast<int>(value.size()) != n) {
                return Problem(path, fmt::format("expected {} numbers, got {}", n, value.size()));
            }
            for (int i = 0; i < n; ++i) {
                if (!Number(value[static_cast<std::size_t>(i)], fmt::format("{}[{}]", path, i),
                            parsed[i]))
                    return;
            }
        } else if (value.is_object()) {
            for (const auto& [key, component] : value.items()) {
                int index = -1;
                // Searching the first n names alone makes "z" an error for a 2-vector.
                for (int i = 0; i < n; ++i) {
                    if (key == kNames[i]) index = i;
                }
                if (index < 0)
                    return Problem(Join(path, key),
                                   fmt::format("not a component of a {}-vector", n));
                if (!Number(component, Join(path, key), parsed[index])) return;
            }
        } else {
            return Expected(path, fmt::format("an array of {} numbers", n), value);
        }
        for (int i = 0; i < n; ++i) components[i] = parsed[i];
    }

    void ReadQuaternion(Quaternion& target, const json& value, const std::string& path) {
        // Array length picks the form: [0, 90, 0] is taken as Euler angles, [0, 0, 0, 1] as
        // quaternion components x, y, z, w.
        if (value.is_array() && value.size() == 3) {
            Vector3 euler{0.0f};
            Vector(&euler.x, 3, value, path);
            target = Euler(euler);
            return;
        }
        if (value.is_array() && value.size() != 4) {
            return Problem(
                path,
                fmt::format("expected 3 Euler angles or 4 quaternion components, got {} numbers",
                            value.size()));
        }
        if (!value.is_array() && !value.is_object()) {
            return Expected(path, "Euler angles [x, y, z] or a quaternion [x, y, z, w]", value);
        }
        // Seeded with the current rotation, so an object form such as {"w": 1} keeps x, y and z as
        // they were going into the final normalising.
        Vector4 q{target.x, target.y, target.z, target.w};
        // Vector returns nothing, so a longer problem list is how its failure shows; without the
        // comparison a rejected value would still rewrite the target.
        const std::size_t before = problems_.size();
        Vector(&q.x, 4, value, path);
        // w is last in the JSON and in Vector4 but is passed first here; mixing the orders would
        // give a different rotation without an error.
        if (problems_.size() == before) target = Normalize(MakeQuaternion(q.w, q.x, q.y, q.z));
    }

    void ReadColor(Color& target, const json& value, const std::string& path) {
        if (value.is_string()) {
            try {
                // FromHex signals a malformed string by throwing; the exception is turned into a
                // problem so one bad colour does not end the read.
                target = Color::FromHex(value.get<std::string>());
            } catch (const std::invalid_argument&) {
                Problem(
                    path,
                    fmt::format(
                        "invalid colour {} (expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])",
                        DescribeJson(value)));
            }
            return;
        }
        if (value.is_array()) {
            if (value.size() != 3 && value.size() != 4) {
                return Problem(
                    path, fmt::format("expected 3 or 4 colour channels, got {}", value.size()));
            }
            // Alpha starts at 1, so [1, 0.5, 0] becomes a colour with a = 1.
            float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (!Number(value[i], fmt::format("{}[{}]", path, i), c[i])) return;
            }
            target = Color(c[0], c[1], c[2], c[3]);
            return;
        }
        if (value.is_object()) {
            // Starting from the current colour lets {"a": 0.5} change alpha and keep r, g and b;
            // the copy is stored only once the whole object has been accepted.
            Color parsed = target;
            for (const auto& [key, channel] : value.items()) {
                float* slot = key == "r"   ? &parsed.r
                              : key == "g" ? &parsed.g
                              : key == "b" ? &parsed.b
                              : key == "a" ? &parsed.a
                                           : nullptr;
                if (slot == nullptr)
                    return Problem(Join(path, key), "not a colour channel (r, g, b, a)");
                if (!Number(channel, Join(path, key), *slot)) return;
            }
            target = parsed;
            return;
        }
        Expected(path, "a colour (\"#RRGGBB\" or [r, g, b, a])", value);
    }

    void ReadLayerMask(LayerMask& target, const json& value, const std::string& path) {
        if (value.is_array()) {
            // Builds the mask bit by bit, so names for layers 0 and 3 give 1 | 8 = 9, a repeated
            // name changes nothing and an empty list gives 0. The target is written after the last
            // name is accepted.
            std::uint32_t mask = 0;
            for (std::size_t i = 0; i < value.size(); ++i) {
                const std::string at = fmt::format("{}[{}]", path, i);
                if (!value[i].is_string()) return Expected(at, "a layer name", value[i]);
                const int layer = LayerMask::NameToLayer(value[i].get<std::string>());
                // Must come before the shift, as shifting by a negative count is undefined.
                if (layer < 0)
                    return Problem(at, fmt::format("unknown layer {}", DescribeJson(value[i])));
                mask |= 1u << layer;
            }
            target.value = mask;
            return;
        }
        std::int64_t v = 0;
        if (!value.is_number_integer())
            return Expected(path, "a layer mask number or a list of layer names", value);
        // The limits are those of 32 bits, so 4294967295 sets every bit and -1 is refused, which
        // makes the cast below exact.
        if (WholeNumber(value, 0, std::numeric_limits<std::uint32_t>::max(), "LayerMask", path,
                        v)) {
            target.value = static_cast<std::uint32_t>(v);
        }
    }

    void Asset(const AssetFieldType& type, void* target, const json& value,
               const std::string& path) {
        if (value.is_null()) {
            type.Set(target, nullptr);
            return;
        }
        if (!value.is_string()) return Expected(path, "an asset path or null", value);
        if (context_.assets == nullptr)
            return Problem(path, "asset references cannot be followed here");
        std::string error;
        DataAsset* asset =
            context_.assets->ResolveAsset(value.get<std::string>(), type.target(), error);
        // error, not the pointer, tells failure: a checking resolver may return null for a good
        // reference, and the field is then left alone.
        if (!error.empty()) return Problem(path, error);
        if (asset != nullptr && !type.Set(target, asset)) {
            Problem(path, fmt::format("{} is not a {}", DescribeJson(value), type.name()));
        }
    }

    // Looks the name up among the prefabs registered so far, so prefabs have to exist before data
    // naming them is read. A failed lookup keeps the old pointer.
    void ReadPrefab(const Prefab*& target, const json& value, const std::string& path) {
        if (value.is_null()) {
            target = nullptr;
            return;
        }
        if (!value.is_string()) return Expected(path, "a prefab name or null", value);
        const Prefab* prefab = Prefab::Find(value.get<std::string>());
        if (prefab == nullptr)
            return Problem(path, fmt::format("no prefab named {}", DescribeJson(value)));
        target = prefab;
    }

    void ObjectRef(const ObjectRefFieldType& type, void* target, const json& value,
                   const std::string& path) {
        if (value.is_null()) {
            type.Clear(target);
            return;
        }
        if (!value.is_string()) return Expected(path, "a child path or null", value);
        // Paths start at the prefab's root, not at the object that holds the field, so
        // "Door/Frame" means the same wherever it is written.
        GameObject* root = context_.prefabRoot;
        if (root == nullptr)
            return Problem(path, "object references can only be set on objects of a prefab");
        const auto childPath = value.get<std::string>();
        GameObject* object = root;
        // An empty path or "." stands for the root itself.
        if (!childPath.empty() && childPath != ".") {
            Transform* child = root->transform().Find(childPath);
            if (child == nullptr) {
                return Problem(path,
                               fmt::format("no child \"{}\" under '{}'", childPath, root->name()));
            }
            object = &child->gameObject();
        }
        if (!type.SetFrom(target, *object)) {
            Problem(path,
                    fmt::format("'{}' has nothing to fill a {}", object->name(), type.name()));
        }
    }

    // A fixed-size list must match in length exactly and is left untouched otherwise; other lists
    // are resized to the JSON array's length before the elements are read into them.
    void List(const ListFieldType& type, void* target, const json& value, const std::string& path) {
        if (!value.is_array()) return Expected(path, "an array", value);
        if (type.fixedSize()) {
            if (value.size() != type.Size(target)) {
                return Problem(path, fmt::format("expected {} elements, got {}", type.Size(target),
                                                 value.size()));
            }
        } else {
            type.Resize(target, value.size());
        }
        // A bad element does not end the loop: with three numbers and a wrong second one, path[1]
        // is reported and the first and third are still written.
        for (std::size_t i = 0; i < value.size(); ++i) {
            Value(type.element(), type.At(target, i), value[i], fmt::format("{}[{}]", path, i));
        }
    }

    const FieldReadContext& context_;
    std::vector<FieldProblem>& problems_;
};

}  // namespace

// Appends to problems, so a caller can gather several reads in one list. object must be the
// address that the type's fields are located from, which the callers here get from type.Cast.
void ReadFields(const TypeInfo& type, void* object, const json& fields,
                const FieldReadContext& context, std::vector<FieldProblem>& problems,
                const std::string& prefix, std::initializer_list<std::string_view> skip) {
    Reader(context, problems).Fields(type, object, fields, prefix, skip);
}

// Looks up the object's type and reads with an empty prefix, so problem paths begin at the field
// name. A class that is not reflected gives one "(object)" problem and nothing is written.
std::vector<FieldProblem> ApplyFields(Object& object, const json& fields,
                                      const FieldReadContext& context) {
    std::vector<FieldProblem> problems;
    const TypeInfo* type = TypeOf(object);
    if (type == nullptr) {
        problems.push_back({"(object)", "the class of '" + object.name() + "' is not reflected"});
        return problems;
    }
    ReadFields(*type, type->Cast(object), fields, context, problems);
    return problems;
}

// Describes a value for problem messages. Scalars show their content, which helps to find them in
// the file, while arrays and objects, which may be large, give just their kind.
std::string DescribeJson(const json& value) {
    // Keeps the text within 40 characters: 37 plus three dots. A plain string of 50 letters dumps
    // to 52 with its quotes and is cut.
    auto clip = [](std::string text) {
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        return text;
    };
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::string:
            return "string " + clip(value.dump());
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "number " + value.dump();
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

}  // namespace engine
