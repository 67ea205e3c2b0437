/*
 * Compares packages by id alone; null or an object of another class is unequal.
 */
#include "common/extensions/LocalPackageMeta.h"

namespace Corvane::SDKManager {

bool LocalPackageMeta::Equals(const engine::Object* other) const {
    const auto* meta = dynamic_cast<const LocalPackageMeta*>(other);
    return meta != nullptr && meta->id == id;
}

}  // namespace Corvane::SDKManager
