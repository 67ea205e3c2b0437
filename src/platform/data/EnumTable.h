#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Names of an enumeration's values, so authored JSON can say "Multiply"
// instead of 2. Built by BILLFOLD_ENUM next to the enum.
class EnumTable {
public:
    EnumTable(std::string typeName, std::string_view names,
              std::initializer_list<std::int64_t> values);

    const std::string& typeName() const { return typeName_; }
    const std::vector<std::pair<std::string, std::int64_t>>& entries() const { return entries_; }
    std::optional<std::int64_t> ValueOf(std::string_view name) const;
    const std::string* NameOf(std::int64_t value) const;
    std::string NameList() const;  // "Add, Subtract, Multiply"

private:
    std::string typeName_;
    std::vector<std::pair<std::string, std::int64_t>> entries_;
};

namespace detail {
template <class E>
std::int64_t EnumToInt(E value) {
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
}
}  // namespace detail

}  // namespace engine

// Put at namespace scope, in the enum's namespace (nested enums: the enclosing
// class's namespace), listing the value names in any order:
//   BILLFOLD_ENUM(DoorType, Add, Subtract, Multiply, Divide)
// The table is found by argument-dependent lookup and built on first use.
#define BILLFOLD_ENUM(Enum, ...)                                                      \
    [[maybe_unused]] inline const ::engine::EnumTable& BillfoldEnumTable(Enum*) {     \
        using enum Enum;                                                              \
        static const ::engine::EnumTable table(#Enum, #__VA_ARGS__,                   \
                                               {BILLFOLD_ENUM_VALUES_(__VA_ARGS__)}); \
        return table;                                                                 \
    }

#define BILLFOLD_ENUM_VALUES_(...) BILLFOLD_FOR_EACH(BILLFOLD_ENUM_VALUE_, __VA_ARGS__)
#define BILLFOLD_ENUM_VALUE_(v) ::engine::detail::EnumToInt(v),

// A preprocessor for-each (up to 256 arguments).
#define BILLFOLD_PARENS_ ()
#define BILLFOLD_EXPAND_(...) \
    BILLFOLD_EXPAND4_(BILLFOLD_EXPAND4_(BILLFOLD_EXPAND4_(BILLFOLD_EXPAND4_(__VA_ARGS__))))
#define BILLFOLD_EXPAND4_(...) \
    BILLFOLD_EXPAND3_(BILLFOLD_EXPAND3_(BILLFOLD_EXPAND3_(BILLFOLD_EXPAND3_(__VA_ARGS__))))
#define BILLFOLD_EXPAND3_(...) \
    BILLFOLD_EXPAND2_(BILLFOLD_EXPAND2_(BILLFOLD_EXPAND2_(BILLFOLD_EXPAND2_(__VA_ARGS__))))
#define BILLFOLD_EXPAND2_(...) \
    BILLFOLD_EXPAND1_(BILLFOLD_EXPAND1_(BILLFOLD_EXPAND1_(BILLFOLD_EXPAND1_(__VA_ARGS__))))
#define BILLFOLD_EXPAND1_(...) __VA_ARGS__
#define BILLFOLD_FOR_EACH(macro, ...) \
    __VA_OPT__(BILLFOLD_EXPAND_(BILLFOLD_FOR_EACH_HELPER_(macro, __VA_ARGS__)))
#define BILLFOLD_FOR_EACH_HELPER_(macro, a1, ...) \
    macro(a1) __VA_OPT__(BILLFOLD_FOR_EACH_AGAIN_ BILLFOLD_PARENS_(macro, __VA_ARGS__))
#define BILLFOLD_FOR_EACH_AGAIN_() BILLFOLD_FOR_EACH_HELPER_
