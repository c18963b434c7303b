#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <unistd.h>

// A path in the temporary folder that no other test process uses, so test programs of several builds
// can run at the same time.
inline std::string uniqueTempPath(std::string_view name) {
    return ::testing::TempDir() + "velonmar-" + std::to_string(::getpid()) + "-" + std::string(name);
}
