#include "attributes/SharedReadValuesScope.h"

#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Ref;

namespace {

Ref<const VLDGraphicStyle> styleFrom(const PlistValue& list) {
    return attributeValueFromPropertyValue<VLDGraphicStyle>(list, nullptr);
}

} // namespace

// One stored dictionary read twice in a scope gives one value; equal dictionaries that do not share
// storage, other classes, reads outside a scope and reads after it ends each give a value of their own.
TEST(SharedReadValuesScope, SharesTheValueOfOneDictionaryWhileItLasts) {
    const PlistValue list = VLDGraphicStyle::sharedDefaultDefault()->propertyListRepresentation();
    const PlistValue equalButApart = VLDGraphicStyle::sharedDefaultDefault()->propertyListRepresentation();
    ASSERT_EQ(list, equalButApart);
    ASSERT_NE(list.asDictionary(), equalButApart.asDictionary());

    EXPECT_NE(styleFrom(list), styleFrom(list)) << "outside a scope";
    Ref<const VLDGraphicStyle> kept;
    {
        const SharedReadValuesScope scope;
        kept = styleFrom(list);
        ASSERT_TRUE(kept);
        EXPECT_EQ(styleFrom(PlistValue(list)), kept) << "a copy shares the dictionary";
        EXPECT_NE(styleFrom(equalButApart), kept) << "an equal dictionary of its own";
        EXPECT_EQ(kept->immutablePropertyList(), list);
        {
            const SharedReadValuesScope inner;
            EXPECT_NE(styleFrom(list), kept) << "an inner scope starts empty";
        }
        EXPECT_EQ(styleFrom(list), kept) << "the outer scope again";
        // The style's dictionary read as another class is that class's value, never the style.
        const Ref<const VLDGridRef> other = attributeValueFromPropertyValue<VLDGridRef>(list, nullptr);
        const platform::Object* read = other.get();
        EXPECT_TRUE(read == nullptr || dynamic_cast<const VLDGridRef*>(read) != nullptr);
        EXPECT_NE(read, static_cast<const platform::Object*>(kept.get()));
    }
    EXPECT_NE(styleFrom(list), kept) << "after the scope";
}
