#pragma once
#include <string_view>

namespace engine {

// The attribution service: tracks events given by their token.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void TrackEvent(std::string_view token) = 0;
};

}  // namespace engine
