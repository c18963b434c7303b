/*
 * Checks how a graphic names the colour space it shows, maps its values to another one and gets
 * the old values back. The helpers at the top build a shape from a fill, a line and a shadow
 * colour, and the tests feed them small sets of cases. Attribute values are shared objects, so
 * several tests compare addresses to tell a kept or restored value from an equal copy. The later
 * tests cover the locks of duplicates, the least width for a fill image and the targets a group
 * hands out.
 */
#include "GraphicFakes.h"
#include "model/ShapeGraphic.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDLock.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDColorSpaces.h"
#include "model/VLDGroup.h"

#include "platform/Color.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Ref;

namespace {

using Values = std::vector<Ref<const VLDAttributeValue>>;

// A null colour switches its part off. The edits go to a mutable style made from the shared
// default, and the caller gets a plain style made from that.
Ref<const VLDGraphicStyle> styleWith(Ref<const Color> fill, Ref<const Color> line) {
    Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    // Both switches are set either way, so the result does not depend on what the default style
    // draws.
    style->setDrawsFill(fill != nullptr);
    style->setDrawsLine(line != nullptr);
    if (fill)
        style->setFillColor(fill);
    if (line)
        style->setLineColor(line);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

Ref<const VLDShadow> shadowWith(Ref<const Color> color) {
    Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    shadow->setShadowColor(color);
    return VLDShadow::withShadow(*shadow);
}

Ref<ShapeGraphic> graphicWith(Ref<const Color> fill, Ref<const Color> line,
                              Ref<const Color> shadow = nullptr) {
    Ref<ShapeGraphic> graphic = shapeGraphic({{0, 0}, {40, 30}});
    graphic->shadows = true;
    graphic->setGraphicStyle(styleWith(fill, line));
    // Without a shadow colour the shape keeps whatever shadow it was created with.
    if (shadow)
        graphic->setGraphicShadow(shadowWith(shadow));
    return graphic;
}

Ref<const Color> rgb() {
    return Color::calibratedRGB(0.8, 0.2, 0.1, 1);
}
Ref<const Color> gray() {
    return Color::calibratedWhite(0.4, 1);
}
Ref<const Color> cmyk() {
    return Color::deviceCMYK(0.1, 0.5, 0.2, 0.1, 1);
}

} // namespace

TEST(VLDGraphicColorSpace, NameMergesStyleThenFurtherValues) {
    struct Case {
        const char* name;
        Ref<const Color> fill, line, shadow;
        std::optional<std::string> expected;
    };
    // Fill and line are merged first, then the shadow. Rgb with gray already gives "Various", and
    // an rgb shadow after that cannot turn it back into "RGB". No colour at all gives nullopt, not
    // a name.
    const Case cases[] = {
        {"no colour shown", nullptr, nullptr, nullptr, std::nullopt},
        {"rgb fill, gray line", rgb(), gray(), nullptr, "Various"},
        {"rgb fill, gray line, rgb shadow: stays various", rgb(), gray(), rgb(), "Various"},
        {"rgb style, cmyk shadow", rgb(), rgb(), cmyk(), "Various"},
        {"rgb style, rgb shadow", rgb(), nullptr, rgb(), "RGB"},
        {"no style colour, cmyk shadow", nullptr, nullptr, cmyk(), "Device CMYK"},
        {"gray line only", nullptr, gray(), nullptr, "Gray Scale"},
    };
    for (const Case& c : cases) {
        const Ref<ShapeGraphic> graphic = graphicWith(c.fill, c.line, c.shadow);
        EXPECT_EQ(graphic->vldColorSpaceName(), c.expected) << c.name;
    }
}

TEST(VLDGraphicColorSpace, MappingConvertsWhatDiffersAndTheUnmappedListRestoresIt) {
    const std::string_view rgbName = *colorSpaceNameFromDisplayName("RGB");
    const std::string_view grayName = *colorSpaceNameFromDisplayName("Gray Scale");

    // Every colour in the target already: nothing to map.
    EXPECT_FALSE(graphicWith(rgb(), rgb(), rgb())->mappedColorDictionariesWithColorSpaceName(rgbName));

    // The line is gray already, but fill and line travel in one style value, so the rgb fill alone
    // puts the style on the list. The cmyk shadow is the second entry.
    const Ref<ShapeGraphic> graphic = graphicWith(rgb(), gray(), cmyk());
    const Ref<const VLDGraphicStyle> oldStyle = graphic->graphicStyle();
    const Ref<const VLDShadow> oldShadow = graphic->graphicShadow();
    // This has to be read before the mapping below, since it is the list that later undoes it.
    const Values unmapped = graphic->unmappedColorDictionaries();
    const std::optional<Values> mapped = graphic->mappedColorDictionariesWithColorSpaceName(grayName);
    ASSERT_TRUE(mapped);
    ASSERT_EQ(mapped->size(), 2u) << "the style and the shadow differ from gray";
    graphic->mapWithColorDictionaries(*mapped);
    EXPECT_EQ(graphic->vldColorSpaceName(), "Gray Scale");
    EXPECT_NE(graphic->graphicStyle().get(), oldStyle.get());
    EXPECT_FALSE(graphic->mappedColorDictionariesWithColorSpaceName(grayName));

    graphic->mapWithColorDictionaries(unmapped);
    // Comparing addresses shows that the same style object is back, not one converted from gray to
    // rgb again.
    EXPECT_EQ(graphic->graphicStyle().get(), oldStyle.get());
    EXPECT_EQ(graphic->graphicShadow().get(), oldShadow.get());
    EXPECT_EQ(graphic->vldColorSpaceName(), "Various");

    // Nothing for an empty list; the last value of a kind counts.
    graphic->mapWithColorDictionaries({});
    EXPECT_EQ(graphic->graphicStyle().get(), oldStyle.get());
    const Ref<const VLDGraphicStyle> later = styleWith(gray(), nullptr);
    graphic->mapWithColorDictionaries({oldStyle, later});
    EXPECT_EQ(graphic->graphicStyle().get(), later.get());
}

TEST(VLDGraphicColorSpace, UnmappedListEndsAtTheFirstMissingValue) {
    const Ref<ShapeGraphic> graphic = graphicWith(rgb(), nullptr);
    // With the hatch set to null the list holds the style alone, without a null entry for the
    // hatch.
    graphic->setGraphicHatch(nullptr);
    const Values values = graphic->unmappedColorDictionaries();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].get(), graphic->graphicStyle().get());
}

TEST(VLDGraphicColorSpace, DuplicatesLoseMoveAndDeleteLocksOnly) {
    struct Case {
        const char* name;
        bool move, del, angle;
        bool expectDefault, expectAngle;
    };
    // Taking the move lock from move and angle leaves the angle lock. Taking away a lone delete
    // lock leaves nothing locked, and then the shared default object itself is expected.
    const Case cases[] = {
        {"move and angle locked: keeps the angle lock", true, false, true, false, true},
        {"only delete locked: the default lock", false, true, false, true, false},
        {"angle locked only: unchanged", false, false, true, false, true},
    };
    for (const Case& c : cases) {
        const Ref<ShapeGraphic> graphic = shapeGraphic({{0, 0}, {10, 10}});
        Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*VLDLock::sharedDefaultDefault());
        lock->setMoveLock(c.move);
        lock->setDeleteLock(c.del);
        lock->setAngleLock(c.angle);
        const Ref<const VLDLock> before = VLDLock::withLock(*lock);
        graphic->setVLDLock(before);
        graphic->unlockForDuplicate();
        const Ref<const VLDLock>& after = graphic->vldLock();
        EXPECT_FALSE(after->moveLock()) << c.name;
        EXPECT_FALSE(after->deleteLock()) << c.name;
        EXPECT_EQ(after->angleLock(), c.expectAngle) << c.name;
        if (c.expectDefault) {
            EXPECT_EQ(after.get(), VLDLock::sharedDefaultDefault().get()) << c.name;
        }
        // With neither lock set there is nothing to take away, so the graphic must still hold the
        // object it was given.
        if (!c.move && !c.del) {
            EXPECT_EQ(after.get(), before.get()) << c.name;
        }
    }
}

TEST(VLDGraphicColorSpace, FillImageNeedsMoreThanFivePoints) {
    // A width of 5 gives no image and a width of 6 gives one, with the height at 30 both times.
    // The image has the size of the bounds, whatever their origin.
    EXPECT_FALSE(shapeGraphic({{0, 0}, {5, 30}})->buildFillImage());
    const Ref<platform::Image> image = shapeGraphic({{3, 4}, {6, 30}})->buildFillImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size().width, 6);
    EXPECT_EQ(image->size().height, 30);
}

TEST(VLDGraphicColorSpace, GroupsOfferTheirMembersAsTargetsNotThemselves) {
    const Ref<ShapeGraphic> first = graphicWith(rgb(), nullptr);
    const Ref<ShapeGraphic> second = graphicWith(gray(), nullptr);
    const Ref<VLDGroup> inner = platform::make<VLDGroup>();
    inner->groupAddGraphics({second});
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({first, inner});

    std::vector<Ref<VLDGraphic>> all;
    group->loadAllColorSpaceTargets(&all);
    std::vector<Ref<VLDGraphic>> active;
    group->loadActiveColorSpaceTargets(&active);
    for (const std::vector<Ref<VLDGraphic>>* targets : {&all, &active}) {
        // Two entries mean that neither group is listed itself, and that the member of the inner
        // group stands where the inner group stood.
        ASSERT_EQ(targets->size(), 2u);
        EXPECT_EQ((*targets)[0].get(), first.get());
        EXPECT_EQ((*targets)[1].get(), second.get());
    }
}
