#pragma once

#include "attributes/VLDLock.h"

#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include <string>

// Checks shared by the tests of knobs, handles, centre marks and creation.

inline void expectRectNear(const platform::Rect& actual, const platform::Rect& expected,
                           const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << what;
}

// A lock with only the centre locked.
inline platform::Ref<const VLDLock> centreLockedLock() {
    platform::Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
    lock->setCenterLock(true);
    return VLDLock::withLock(*lock);
}
