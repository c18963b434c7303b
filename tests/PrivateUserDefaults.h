#pragma once

#include "TestTempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A test program whose code writes the user defaults keeps them in a folder of its own instead of the
// user's.
class PrivateUserDefaults : public ::testing::Environment {
public:
    explicit PrivateUserDefaults(std::string_view name) : folder(uniqueTempPath(name)) {}
    void SetUp() override { setenv("XDG_CONFIG_HOME", folder.c_str(), 1); }
    void TearDown() override { std::filesystem::remove_all(folder); }

private:
    const std::string folder;
};
