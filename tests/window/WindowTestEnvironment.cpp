#include "PrivateUserDefaults.h"

namespace {

// The toolbars save their configurations in the user defaults.
[[maybe_unused]] ::testing::Environment* const privateDefaults =
    ::testing::AddGlobalTestEnvironment(new PrivateUserDefaults("window-config"));

} // namespace
