#pragma once
// Named error types that cross component boundaries. The engine catches any of
// them escaping a callback and logs it; game code may catch them where it must.
#include <stdexcept>
#include <string>

namespace engine {

struct InvalidCastError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct MissingKeyError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct MemberAccessError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Dereferencing a Ref whose object is gone (or was never set).
struct MissingReferenceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace engine
