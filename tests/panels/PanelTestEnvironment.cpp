#include "PrivateUserDefaults.h"

namespace {

// The panels write the defaults for new items into the user defaults.
[[maybe_unused]] ::testing::Environment* const privateDefaults =
    ::testing::AddGlobalTestEnvironment(new PrivateUserDefaults("panels-config"));

} // namespace
