/*
 * Checks how a tablet turns pen pressure into a line width, adapts its fit values to the zoom, and
 * writes and reads its settings. Objects start from the built-in settings through
 * initDefaultDefault, except in the last test, which registers a stored default and reloads the
 * slot that newly made tablets read. That slot is shared by the whole process, so the test resets
 * it before it ends. Widths also depend on gesture state kept in the tablet: the starting width
 * and, for the max pressure action, the highest pressure so far.
 */
#include "attributes/VLDTablet.h"

#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Ref;

namespace {

Ref<VLDTablet> tabletWithAction(std::int32_t action, double startingWidth) {
    Ref<VLDTablet> tablet = VLDTablet::initDefaultDefault();
    tablet->setPenAction(action);
    tablet->initForDrawingWithLineWidth(startingWidth);
    return tablet;
}

} // namespace

TEST(VLDTablet, PressureSetsTheLineWidth) {
    Ref<VLDTablet> pressure = tabletWithAction(kPenActionPressure, 1);
    // The expected widths follow starting width × pressure × 50, held between 0.5 and 25: 0.3
    // gives 15, 0.005 gives 0.25 and is raised to 0.5, 0.6 gives 30 and is cut to 25. Pressures of
    // 1, 0 and below leave the starting width as it is.
    const struct {
        float pressure;
        double width;
    } cases[] = {{0.3f, 15}, {0.005f, 0.5}, {0.6f, 25}, {1.0f, 1}, {0.0f, 1}, {-2.0f, 1}};
    for (const auto& row : cases)
        EXPECT_NEAR(pressure->lineWidthWithPressure(row.pressure), row.width, 1e-5) << row.pressure;

    Ref<VLDTablet> off = tabletWithAction(kPenActionOff, 3);
    EXPECT_EQ(off->lineWidthWithPressure(0.4f), 3);

    // The highest pressure holds until the reset key is typed.
    Ref<VLDTablet> max = tabletWithAction(kPenActionMaxPressure, 0.1);
    // The small starting width keeps the results inside the limits: 0.1 × 0.2 × 50 = 1. The later
    // 0.3 still yields 2 because 0.4 came before it; after the reset it counts by itself and gives
    // 1.5.
    EXPECT_NEAR(max->lineWidthWithPressure(0.2f), 1.0, 1e-6);
    EXPECT_NEAR(max->lineWidthWithPressure(0.4f), 2.0, 1e-6);
    EXPECT_NEAR(max->lineWidthWithPressure(0.3f), 2.0, 1e-6);
    EXPECT_EQ(VLDTablet::resetPressureKey(), 'l');
    max->resetMaxPressure();
    EXPECT_NEAR(max->lineWidthWithPressure(0.3f), 1.5, 1e-6);

    // A copy in the middle of a gesture starts with no gesture.
    const Ref<VLDTablet> copied = max->copy();
    EXPECT_EQ(copied->startingLineWidth(), 0);
    EXPECT_EQ(copied->maxPressure(), 0);
    EXPECT_EQ(copied->penAction(), kPenActionMaxPressure);
}

TEST(VLDTablet, FitValuesFollowTheZoomWhenDynamic) {
    Ref<VLDTablet> tablet = VLDTablet::initDefaultDefault();
    EXPECT_EQ(tablet->pencilFitAtZoom(200), 7);
    tablet->setPencilDynamic(true);
    // A zoom of 200 halves the fit, 7 / 2 = 3.5, while a zoom of 1 leaves it at 7 instead of
    // enlarging it a hundredfold. The brush stays at 6 because just the pencil was made dynamic.
    EXPECT_EQ(tablet->pencilFitAtZoom(200), 3.5);
    EXPECT_EQ(tablet->pencilFitAtZoom(1), 7);
    EXPECT_EQ(tablet->brushFitAtZoom(200), 6);
}

TEST(VLDTablet, PropertyListKeepsEveryStoredSettingInRange) {
    Ref<VLDTablet> tablet = VLDTablet::initDefaultDefault();
    tablet->setPenPressureFactor(0.3f);
    tablet->setPenAction(kPenActionMaxPressure);
    tablet->setBrushDynamic(true);
    const PlistValue list = tablet->propertyListRepresentation();
    // The float 0.3f is written with twelve significant digits, enough to read back as the
    // identical float further down.
    EXPECT_EQ(list["PenPressureFactor"].stringValue(), "0.300000011921");
    EXPECT_EQ(list["PenAction"].stringValue(), "Max Pressure");
    EXPECT_EQ(list["PenMax"].stringValue(), "25");
    EXPECT_EQ(list["BrushDynamic"].stringValue(), "YES");
    EXPECT_EQ(list.count(), 8u);

    Ref<VLDTablet> read = VLDTablet::initDefaultDefault();
    // 40 differs from the built-in 25, so it shows that a missing key leaves the present value
    // alone.
    read->setPenMax(40);
    PlistValue withoutMax = list;
    withoutMax.mutableDictionary()->remove("PenMax");
    read->loadPropertyListRepresentation(withoutMax);
    EXPECT_EQ(read->penMax(), 40);
    EXPECT_EQ(read->penAction(), kPenActionMaxPressure);
    EXPECT_EQ(read->penPressureFactor(), 0.3f);
    EXPECT_TRUE(read->brushDynamic());

    // Unknown names fall back to Off and numbers are pulled to the nearest limit. 1e40 does not
    // fit a float, so it has to be limited before it is narrowed.
    read->loadPropertyListRepresentation(
        PlistValue::dictionary({{"PenAction", PlistValue::string("Squeeze")},
                                {"PenMin", PlistValue::string("-1")},
                                {"PenPressureFactor", PlistValue::string("1e40")},
                                {"PencilFit", PlistValue::string("5000")}}));
    EXPECT_EQ(read->penAction(), kPenActionOff);
    EXPECT_EQ(read->penMin(), 0);
    EXPECT_EQ(read->penPressureFactor(), static_cast<float>(VLDTablet::kMaxPenPressureFactor));
    EXPECT_EQ(read->pencilFit(), VLDTablet::kMaxFit);
}

TEST(VLDTablet, NewDocumentsStartFromTheStoredDefault) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.registerDefaults({{std::string(kTabletDefaultsKey),
                                PlistValue::dictionary({{"PenAction", PlistValue::string("Pressure")}})}});
    defaultTabletSlot().reload();
    EXPECT_EQ(platform::make<VLDTablet>()->penAction(), kPenActionPressure);
    EXPECT_EQ(VLDTablet::initDefaultDefault()->penAction(), kPenActionOff);
    EXPECT_EQ(VLDTablet::penActionNameStrings(),
              (std::vector<std::string>{"Off", "Pressure", "Max Pressure"}));
    // A string in place of a dictionary takes away the registered settings, and the reload makes
    // the slot drop the Pressure default, which later tests in the same process would otherwise
    // see.
    defaults.registerDefaults({{std::string(kTabletDefaultsKey), PlistValue::string("none")}});
    defaultTabletSlot().reload();
}
