#pragma once

#include "TestTempPath.h"

#include <filesystem>
#include <string_view>
#include <system_error>

// A folder of this test process in the temporary folder, made on construction and removed with what it
// holds when it goes.
class TempFolder {
public:
    explicit TempFolder(std::string_view name) : folder(uniqueTempPath(name)) {
        std::filesystem::create_directories(folder);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};
