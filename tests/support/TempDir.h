#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh folder under the system temp folder, removed with everything in it
// when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return path_ / relative;
    }

    // Writes `content` to `relative`, creating folders on the way.
    std::filesystem::path Write(const std::filesystem::path& relative,
                                std::string_view content) const;
    std::string Read(const std::filesystem::path& relative) const;

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
