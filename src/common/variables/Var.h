/*
 * Forwards lookups by name or hash to the static functions of Variable, keeping no state of its
 * own. Get and the fallback forms may build the variable table on first use; the forms taking a
 * pointer never do and return false instead.
 */
#pragma once
#include <cstdint>
#include <string_view>
#include <utility>

#include "common/variables/Variable.h"

namespace Ambergrid::Variables {

// Short forms of the variable lookups:
//   auto* keys = Var::Get<IntVariable>("ChestKeyCount");
//   int level = Var::GetVal<int>("Level", 1);
class Var {
public:
    template <class T>
    static T* Get(std::string_view name, bool allowNull = false) {
        return Variable::Get<T>(name, allowNull);
    }
    template <class T>
    static T* Get(std::int32_t hash, bool allowNull = false) {
        return Variable::Get<T>(hash, allowNull);
    }

    template <class T>
    static T GetVal(std::string_view name, T fallbackValue) {
        return Variable::GetValue<T>(name, std::move(fallbackValue));
    }
    template <class T>
    static T GetVal(std::int32_t hash, T fallbackValue) {
        return Variable::GetValue<T>(hash, std::move(fallbackValue));
    }
    // On false the target is overwritten with T{}, so a default placed there beforehand is lost.
    template <class T>
    static bool GetVal(std::string_view name, T* val) {
        return Variable::GetValue<T>(name, val);
    }
    template <class T>
    static bool GetVal(std::int32_t hash, T* val) {
        return Variable::GetValue<T>(hash, val);
    }
};

}  // namespace Ambergrid::Variables
