#include "TestTempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The toolbars save their configurations in the user defaults: this program keeps them in a
// folder of its own instead of the user's.
class PrivateUserDefaults : public ::testing::Environment {
public:
    void SetUp() override { setenv("XDG_CONFIG_HOME", folder.c_str(), 1); }
    void TearDown() override { std::filesystem::remove_all(folder); }

private:
    const std::string folder = uniqueTempPath("window-config");
};

[[maybe_unused]] ::testing::Environment* const privateDefaults =
    ::testing::AddGlobalTestEnvironment(new PrivateUserDefaults);

} // namespace
