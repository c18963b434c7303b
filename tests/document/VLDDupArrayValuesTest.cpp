// The duplicate-array settings: factory values by locale, their property list, the shared defaults and
// the copy a drawing carries.

#include "document/VLDDupArrayValues.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentDictionary.h"

#include "platform/Locale.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Ref;

namespace {

// The current locale and the shared defaults belong to the whole process, so whatever one test
// puts there would reach the next one if TearDown did not restore both.
class DupArrayValuesTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Registering a string under the key displaces the dictionary a test may have left there.
        // It is done before the reset, so shared defaults built later cannot pick up that
        // dictionary.
        platform::UserDefaults::standardUserDefaults().registerDefaults(
            {{std::string(kDupArrayDefaultsKey), PlistValue::string("")}});
        VLDDupArrayValues::resetSharedDefaults();
        platform::Locale::resetCurrent();
    }
    // Tests whose expected numbers depend on the locale call this before they create any settings,
    // because the factory lengths follow the locale.
    static void useMetricLocale(bool metric) {
        platform::Locale locale;
        locale.setUsesMetricSystem(metric);
        platform::Locale::setCurrent(locale);
    }
};

} // namespace

TEST_F(DupArrayValuesTest, FactoryValuesFollowTheLocale) {
    struct Case {
        bool metric;
        double offset, radius, linear;
    };
    // Lengths are in points, 72 to the inch. The first row is 1, 2 and half an inch; the metric
    // row is 2, 4 and 1 cm, for example 2 × 72 / 2.54 = 56.69.
    const Case cases[] = {{false, 72, 144, 36},
                          {true, 56.69291338582677, 113.38582677165354, 28.346456692913385}};
    for (const Case& c : cases) {
        useMetricLocale(c.metric);
        const Ref<VLDDupArrayValues> v = VLDDupArrayValues::initDefaultDefault();
        EXPECT_DOUBLE_EQ(v->arrayXOffset(), c.offset);
        EXPECT_DOUBLE_EQ(v->arrayYOffset(), c.offset);
        EXPECT_DOUBLE_EQ(v->polarRadius(), c.radius);
        EXPECT_DOUBLE_EQ(v->linearXOffset(), c.linear);
        EXPECT_DOUBLE_EQ(v->linearYOffset(), c.linear);
        // Counts, angles and the layer name are the same in both rows; the locale changes just the
        // lengths.
        EXPECT_EQ(v->arrayXCopies(), 4u);
        EXPECT_EQ(v->arrayYCopies(), 4u);
        EXPECT_EQ(v->polarCopies(), 8u);
        EXPECT_EQ(v->linearCopies(), 4u);
        EXPECT_EQ(v->polarStartDegrees(), 270);
        EXPECT_EQ(v->polarStepDegrees(), 315);
        EXPECT_EQ(v->dupToSelectedLayerName(), "Paper");
        EXPECT_EQ(v->dupToLayers(), VLDDupArrayValues::kToSelectedLayer);
        EXPECT_FALSE(v->saveWithDrawing());
    }
}

TEST_F(DupArrayValuesTest, AListChangesOnlyTheKeysItHolds) {
    const Ref<VLDDupArrayValues> v = VLDDupArrayValues::initDefaultDefault();
    // 10 is neither of the factory offsets (72 or 56.69), so the check below can tell a kept field
    // from one reset to its factory value.
    v->setArrayYOffset(10);
    PlistValue list = PlistValue::dictionary();
    list.set("ArrayXCopies", PlistValue::string("7"));
    list.set("PolarSpin", PlistValue::string("YES"));
    v->loadPropertyListRepresentation(list);
    EXPECT_EQ(v->arrayXCopies(), 7u);
    EXPECT_TRUE(v->polarSpin());
    EXPECT_EQ(v->arrayYOffset(), 10) << "a missing key keeps the field";
    EXPECT_EQ(v->arrayYCopies(), 4u);

    // Only the exact word turns a flag on.
    for (const char* text : {"yes", "1", "true", ""}) {
        // The flag is switched on before each text, so finding it off shows that the load wrote
        // it.
        v->setArrayXDuplicate(true);
        PlistValue flag = PlistValue::dictionary();
        flag.set("ArrayXDuplicate", PlistValue::string(text));
        v->loadPropertyListRepresentation(flag);
        EXPECT_FALSE(v->arrayXDuplicate()) << text;
    }
}

TEST_F(DupArrayValuesTest, TheListReadsBackAndKeepsTheNameWhenNoneIsWritten) {
    const Ref<VLDDupArrayValues> v = VLDDupArrayValues::initDefaultDefault();
    v->setPolarXCenter(12.5);
    v->setLinearRotationDegrees(0.6);
    v->setDupArrayTab(3);
    v->setSaveWithDrawing(true);
    const PlistValue list = v->propertyListRepresentation();
    // This flag was not set above, so the text shows its factory value, which is on.
    EXPECT_EQ(list["ArrayXDuplicate"].stringValue(), "YES");
    EXPECT_EQ(list["PolarXCenter"].stringValue(), "12.5");
    EXPECT_EQ(list["DupArrayTab"].stringValue(), "3");
    const Ref<VLDDupArrayValues> back = VLDDupArrayValues::initDefaultDefault();
    back->loadPropertyListRepresentation(list);
    // Comparing whole lists covers every written key at once. saveWithDrawing, for one, is false
    // from the factory and would differ here if the load dropped it.
    EXPECT_EQ(back->propertyListRepresentation(), list);

    // Without a name the key is left out of the list, so the load finds nothing to apply and
    // "Walls" stays.
    v->setDupToSelectedLayerName(std::nullopt);
    const PlistValue nameless = v->propertyListRepresentation();
    EXPECT_TRUE(nameless["DupToSelectedLayerName"].isNull());
    back->setDupToSelectedLayerName("Walls");
    back->loadPropertyListRepresentation(nameless);
    EXPECT_EQ(back->dupToSelectedLayerName(), "Walls");
}

TEST_F(DupArrayValuesTest, CountsAndTheScaleFractionAreHeld) {
    // The last offset check expects 72, the factory value of the non-metric locale.
    useMetricLocale(false);
    const Ref<VLDDupArrayValues> v = VLDDupArrayValues::initDefaultDefault();
    PlistValue list = PlistValue::dictionary();
    list.set("ArrayXCopies", PlistValue::string("-1"));
    // This is 2^64 - 1, the largest unsigned 64-bit value; it is cut down to the limit instead of
    // wrapping.
    list.set("PolarCopies", PlistValue::string("18446744073709551615"));
    list.set("LinearCopies", PlistValue::string("999999999"));
    // 1e300 still fits a double and is cut to the largest fraction. 1e999 does not fit and becomes
    // infinite, so the offset is not replaced at all.
    list.set("LinearScaleFraction", PlistValue::string("1e300"));
    list.set("ArrayXOffset", PlistValue::string("1e999"));
    v->loadPropertyListRepresentation(list);
    EXPECT_EQ(v->arrayXCopies(), 0u) << "a negative count is none, not 2^64 - 1";
    EXPECT_EQ(v->polarCopies(), VLDDupArrayValues::kMostGraphicsPerDuplication);
    EXPECT_EQ(v->linearCopies(), VLDDupArrayValues::kMostGraphicsPerDuplication);
    EXPECT_EQ(v->linearScaleFraction(), VLDDupArrayValues::kLargestScaleFraction);
    EXPECT_EQ(v->arrayXOffset(), 72) << "an infinite offset keeps the old one";
    // The setter applies the limits too. A fraction too close to zero is pushed out to the
    // smallest magnitude and keeps its sign.
    v->setLinearScaleFraction(-1e-9);
    EXPECT_EQ(v->linearScaleFraction(), -VLDDupArrayValues::kSmallestScaleFraction);
}

TEST_F(DupArrayValuesTest, TheUserDefaultsOverlayTheFactoryValuesForNewDrawings) {
    useMetricLocale(false);
    // Just one key is stored: 12 must replace the factory count of 8, while the offset still comes
    // from the factory as 72.
    PlistValue stored = PlistValue::dictionary();
    stored.set("PolarCopies", PlistValue::string("12"));
    platform::UserDefaults::standardUserDefaults().registerDefaults(
        {{std::string(kDupArrayDefaultsKey), stored}});
    // Drops shared defaults built earlier, so that the next use reads the dictionary just
    // registered.
    VLDDupArrayValues::resetSharedDefaults();
    const Ref<VLDDupArrayValues> fresh = VLDDupArrayValues::init();
    EXPECT_EQ(fresh->polarCopies(), 12u);
    EXPECT_EQ(fresh->arrayXOffset(), 72);
    // A new set must be an object of its own; otherwise editing it would change the defaults every
    // later drawing starts from.
    EXPECT_NE(fresh.get(), &VLDDupArrayValues::sharedDefaults());
    const Ref<VLDDocument> drawing = platform::make<VLDDocument>();
    EXPECT_EQ(drawing->dupArrayValues().polarCopies(), 12u);
}

TEST_F(DupArrayValuesTest, ADrawingCarriesItsSettingsOnlyWhenAskedTo) {
    const Ref<VLDDocument> drawing = platform::make<VLDDocument>();
    // The save flag is off from the factory, so even a changed count leaves no entry in the
    // document dictionary.
    drawing->dupArrayValues().setPolarCopies(5);
    EXPECT_TRUE(
        documentDictionaryForDocument(*drawing, true, DocumentSaveSettings{})[kDupArrayDocumentKey].isNull());

    drawing->dupArrayValues().setSaveWithDrawing(true);
    const PlistValue stored = documentDictionaryForDocument(*drawing, true, DocumentSaveSettings{});
    ASSERT_TRUE(stored[kDupArrayDocumentKey].isDictionary());
    const Ref<VLDDocument> reopened = platform::make<VLDDocument>();
    loadControllerProperties(*reopened, stored);
    // 5 differs from the factory count of 8, so it can only have come from the stored entry. The
    // save flag travels in that entry as well, which keeps the reopened drawing saving its
    // settings.
    EXPECT_EQ(reopened->dupArrayValues().polarCopies(), 5u);
    EXPECT_TRUE(reopened->dupArrayValues().saveWithDrawing());
}
