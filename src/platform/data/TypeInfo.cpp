#include "platform/data/TypeInfo.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeName.h"

namespace engine {

namespace {

// Reflection data is code-level metadata (like a vtable), the same for every
// engine of the process, so it lives outside engine state.
struct TypeTable {
    std::map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    // TypeOf's answer per run-time class; a newly reflected type may change
    // the answer for unreflected subclasses, so it clears this.
    std::unordered_map<std::type_index, const TypeInfo*> ofClass;
};

TypeTable& Types() {
    static auto* table = new TypeTable();
    return *table;
}

// The engine's root classes carry no fields of their own: an unreflected
// subclass is "not reflected" rather than one of them.
bool IsEngineRoot(const std::type_info& type) {
    return type == typeid(Object) || type == typeid(DataAsset) || type == typeid(Component) ||
           type == typeid(Behaviour);
}

}  // namespace

TypeInfo::TypeInfo(const std::type_info& type, std::string cppName)
    : name_(ShortTypeName(cppName)), cppName_(std::move(cppName)), type_(&type) {}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : fields_) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

std::unique_ptr<DataAsset> TypeInfo::CreateAsset() const {
    return create_ != nullptr ? create_() : nullptr;
}

void TypeInfo::AddBase(const TypeInfo& base) {
    if (&base == this || std::find(bases_.begin(), bases_.end(), &base) != bases_.end()) return;
    bases_.push_back(&base);
}

bool TypeInfo::ChainReaches(const TypeInfo& base) const {
    if (&base == this) return true;
    // Base chains are short and acyclic (a class cannot derive from itself).
    for (const TypeInfo* direct : bases_) {
        if (direct->ChainReaches(base)) return true;
    }
    return false;
}

bool TypeInfo::IsA(const TypeInfo& base) const {
    if (&base == this) return true;
    if (const std::type_info& root = base.type(); IsEngineRoot(root)) {
        if (root == typeid(Object)) return isObject();
        if (root == typeid(DataAsset)) return isDataAsset_;
        if (root == typeid(Component)) return isComponent_;
        return isBehaviour_;
    }
    return ChainReaches(base);
}

void RegisterTypeName(TypeInfo& info, std::string_view name) {
    TypeTable& table = Types();
    if (auto it = table.byName.find(name); it != table.byName.end()) {
        if (it->second == &info) return;
        throw std::logic_error("type name '" + std::string(name) + "' is taken by " +
                               it->second->cppName() + "; cannot give it to " + info.cppName());
    }
    table.byName.emplace(std::string(name), &info);
    info.name_ = std::string(name);
}

const TypeInfo* FindType(std::string_view name) {
    const TypeTable& table = Types();
    auto it = table.byName.find(name);
    return it != table.byName.end() ? it->second : nullptr;
}

const TypeInfo* TypeOf(const Object& object) {
    TypeTable& table = Types();
    const std::type_index key(typeid(object));
    if (auto cached = table.ofClass.find(key); cached != table.ofClass.end()) return cached->second;
    const TypeInfo* best = nullptr;
    if (auto it = table.byType.find(key); it != table.byType.end()) {
        best = it->second.get();
    } else {
        // An unreflected subclass: use the most derived reflected class it is.
        for (const auto& [index, info] : table.byType) {
            if (IsEngineRoot(info->type()) || !info->IsInstance(object)) continue;
            if (best == nullptr || info->IsA(*best)) best = info.get();
        }
    }
    table.ofClass.emplace(key, best);
    return best;
}

std::vector<const TypeInfo*> RegisteredTypes() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : Types().byName) out.push_back(info);
    return out;
}

namespace detail {

TypeInfo& InternType(const std::type_info& type, bool& created) {
    TypeTable& table = Types();
    auto [it, inserted] = table.byType.try_emplace(std::type_index(type));
    created = inserted;
    if (inserted) {
        it->second = std::make_unique<TypeInfo>(type, DemangledName(type));
        table.ofClass.clear();
    }
    return *it->second;
}

}  // namespace detail

}  // namespace engine
