#include "attributes/VLDLock.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Ref;

namespace {

PlistValue str(std::string_view text) {
    return PlistValue::string(text);
}

TEST(VLDLock, StoredFormAndBins) {
    const VLDLock& factory = *VLDLock::sharedDefaultDefault();
    EXPECT_EQ(factory.immutablePropertyList(), PlistValue::dictionary());
    EXPECT_EQ(factory.hashIndex(), 14u);
    EXPECT_EQ(factory.numericPin(), kGridRefTopLeft);

    const Ref<VLDMutableLock> locked = platform::make<VLDMutableLock>();
    locked->setMoveLock(true);
    locked->setLengthLock(true);
    locked->setCenterLock(true);
    locked->setAngleLock(true);
    locked->setNumericPin(kGridRefCenter);
    EXPECT_EQ(locked->hashIndex(), 1u);
    const PlistValue list = locked->propertyListRepresentation();
    EXPECT_EQ(list, PlistValue::dictionary({{"MoveLock", str("YES")},
                                            {"AngleLock", str("YES")},
                                            {"LengthLock", str("YES")},
                                            {"CenterLock", str("YES")},
                                            {"NumericPin", str("Center")}}));
    EXPECT_TRUE(VLDLock::withImmutablePropertyList(list)->targetMatches(*VLDLock::withLock(*locked)));
    // The twin does not take the immutable lock as equal.
    EXPECT_FALSE(locked->targetMatches(*VLDLock::withLock(*locked)));

    locked->loadPropertyListRepresentation(PlistValue::dictionary());
    EXPECT_TRUE(VLDLock::sharedDefaultDefault()->targetMatches(*VLDLock::withLock(*locked)));
}

TEST(VLDLock, OptionInvertsTheCentreLock) {
    EXPECT_FALSE(VLDLock::sharedDefaultDefault()->centerLockWithModifier(0));
    EXPECT_TRUE(VLDLock::sharedDefaultDefault()->centerLockWithModifier(kCenterLockInvertModifier));
    const Ref<VLDMutableLock> centred = platform::make<VLDMutableLock>();
    centred->setCenterLock(true);
    EXPECT_FALSE(centred->centerLockWithModifier(kCenterLockInvertModifier | 0x20000));
}

} // namespace
