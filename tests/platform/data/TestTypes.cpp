/*
 * Supplies the data tests with their shared call log, the type names used in their JSON, and
 * fixture paths under the source directory.
 */
#include "TestTypes.h"

namespace datatest {

std::vector<std::string>& Calls() {
    // Created on first use and shared by all callers; entries accumulate until a caller clears
    // them.
    static std::vector<std::string> calls;
    return calls;
}

void RegisterTestTypes() {
    engine::RegisterType<IntNumber>("IntNumber");
    engine::RegisterType<FloatNumber>("FloatNumber");
    engine::RegisterType<NumberAsset>("NumberAsset");
    engine::RegisterType<Catalogue>("Catalogue");
    engine::RegisterType<Gate>("Gate");
}

std::string Fixture(const std::string& name) {
    return std::string(BILLFOLD_SOURCE_DIR) + "/tests/platform/data/fixtures/" + name;
}

}  // namespace datatest
