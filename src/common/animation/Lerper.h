#pragma once

namespace Ambergrid::Modules {

// What the module's lerper table holds; TypedLerper<T> blends two values of T.
class Lerper {
public:
    virtual ~Lerper() = default;
};

}  // namespace Ambergrid::Modules
