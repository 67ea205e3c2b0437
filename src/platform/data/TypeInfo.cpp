#include "platform/data/TypeInfo.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <typeindex>

#include "platform/core/TypeName.h"

namespace engine {

namespace {

// Reflection data is code-level metadata (like a vtable), the same for every
// engine of the process, so it lives outside engine state.
struct TypeTable {
    std::map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::map<std::string, TypeInfo*, std::less<>> byName;
};

TypeTable& Types() {
    static auto* table = new TypeTable();
    return *table;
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

bool TypeInfo::IsA(const TypeInfo& base) const {
    if (&base == this) return true;
    if (throwPointer_ == nullptr || base.catchesPointer_ == nullptr) return false;
    return base.catchesPointer_(throwPointer_);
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
    const TypeTable& table = Types();
    if (auto it = table.byType.find(std::type_index(typeid(object))); it != table.byType.end()) {
        return it->second.get();
    }
    // An unreflected subclass: use the most derived reflected class it is.
    const TypeInfo* best = nullptr;
    for (const auto& [index, info] : table.byType) {
        if (!info->IsInstance(object)) continue;
        if (best == nullptr || info->IsA(*best)) best = info.get();
    }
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
    if (inserted) it->second = std::make_unique<TypeInfo>(type, DemangledName(type));
    return *it->second;
}

}  // namespace detail

}  // namespace engine
