#pragma once

#include "TestTempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A test program whose code writes the user defaults keeps them in a folder of its own instead of the
// user's, and removes it at exit.
class PrivateUserDefaults : public ::testing::Environment {
public:
    explicit PrivateUserDefaults(std::string_view name) : folder(uniqueTempPath(name)) {}
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        // The shared defaults are made later and write their list once more as they go, after TearDown:
        // the folder goes after them.
        removedAtExit() = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removedAtExit(), ignored);
        });
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

private:
    static std::string& removedAtExit() {
        static std::string path;
        return path;
    }

    const std::string folder;
};
