#pragma once

#include <filesystem>
#include <string>

// A real folder under the system's temporary folder, removed with everything in it when the
// test ends. Permissions are restored first so that read-only fixtures can be removed too.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

    // Writes a file (creating its folders) with exactly these bytes.
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    void mkdir(const std::string& relative) const;

private:
    std::filesystem::path path_;
};
