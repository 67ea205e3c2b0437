/*
 * Defines the asset base's virtual destructor, the one virtual function it keeps out of line.
 */
#include "platform/data/DataAsset.h"

namespace engine {

DataAsset::~DataAsset() = default;

}  // namespace engine
