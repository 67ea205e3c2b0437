#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class DataAsset;
class GameObject;
class Object;
class TypeInfo;

// One thing wrong with authored data: the field's path ("items[2].price") and
// what is wrong with it.
struct FieldProblem {
    std::string field;
    std::string message;
};

// Follows asset references met while reading fields.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    // The asset at `path` (relative to the asset root) if it is an `expected`.
    // Null with `error` set when the reference is wrong; null without an error
    // when the resolver only checks references (validation).
    virtual DataAsset* ResolveAsset(std::string_view path, const TypeInfo& expected,
                                    std::string& error) = 0;
};

struct FieldReadContext {
    AssetResolver* assets = nullptr;   // null: asset references are refused
    GameObject* prefabRoot = nullptr;  // where Ref<T> child paths start; null: refused
};

// Reads a JSON object into `object` (an instance of `type`). A key not in
// `skip` that names no field, or a value of the wrong type, is reported and
// leaves its field as it was; the other fields are still read.
void ReadFields(const TypeInfo& type, void* object, const nlohmann::json& fields,
                const FieldReadContext& context, std::vector<FieldProblem>& problems,
                const std::string& prefix = {}, std::initializer_list<std::string_view> skip = {});

// The same on an object's run-time class.
std::vector<FieldProblem> ApplyFields(Object& object, const nlohmann::json& fields,
                                      const FieldReadContext& context = {});

// Short description of a JSON value for messages: `string "five"`, `number 2.5`.
std::string DescribeJson(const nlohmann::json& value);

}  // namespace engine
