/*
 * Checks how a path and its arrow take part together in a colour space conversion. One helper
 * builds a gray path with an RGB arrow, and its flag decides whether the arrow's own colours
 * count. The tests ask for the colour space name, fetch the converted and the current values, and
 * apply them back to the path. Where the arrow follows the path's colours, it must not show up in
 * any of these answers.
 */
#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorSpaces.h"

#include "platform/Color.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Ref;

namespace {

// A path stroked in gray whose arrow is on; with own colours its heads are filled and stroked in RGB.
Ref<VLDBezier> grayPathWithArrow(bool ownColors) {
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    bezier->loadNullProperties();
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*bezier->graphicStyle());
    // The fill is off, so the gray line is the path's only drawn colour.
    style->setDrawsFill(false);
    style->setDrawsLine(true);
    style->setLineColor(Color::calibratedWhite(0.3));
    bezier->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));

    const Ref<VLDMutableGraphicStyle> arrowStyle =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDArrow::defaultArrowGraphicStyle());
    arrowStyle->setDrawsFill(true);
    arrowStyle->setDrawsLine(true);
    // The half alpha is there to be found again after the conversion to gray.
    arrowStyle->setFillColor(Color::calibratedRGB(1, 0, 0, 0.5));
    arrowStyle->setLineColor(Color::calibratedRGB(0, 0, 1));
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowAtBackEnd(true);
    // The flag is the reverse of the parameter: own colours mean that the curve's are not used.
    // The RGB style is set in both cases, so only this flag tells the two apart.
    arrow->setUseCurveFillAndStrokeColor(!ownColors);
    arrow->setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*arrowStyle));
    bezier->setArrow(VLDArrow::withArrow(*arrow));
    return bezier;
}

} // namespace

TEST(VLDBezierColorSpaces, ArrowColoursJoinTheConversion) {
    const Ref<VLDBezier> bezier = grayPathWithArrow(true);
    // A gray line and RGB heads have no common name, hence the mixed answer.
    EXPECT_EQ(bezier->vldColorSpaceName(), "Various");
    std::vector<Ref<VLDGraphic>> targets;
    bezier->loadAllColorSpaceTargets(&targets);
    // Loading twice into the same list must still leave one entry for the path.
    bezier->loadAllColorSpaceTargets(&targets);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].get(), bezier.get());

    // The path's own style is gray already: only the arrow is mapped.
    const std::string_view gray = *colorSpaceNameFromDisplayName("Gray Scale");
    const auto mappedList = bezier->mappedColorDictionariesWithColorSpaceName(gray);
    // The result is optional: it holds a list only when there is something to convert, so it is
    // tested before being read.
    ASSERT_TRUE(mappedList);
    const auto& mapped = *mappedList;
    ASSERT_EQ(mapped.size(), 1u);
    const Ref<const VLDArrow> converted = platform::refCast<const VLDArrow>(mapped.back());
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->arrowGraphicStyle()->vldColorSpaceName(), "Gray Scale");
    // Going to gray changes the colour but keeps its opacity.
    EXPECT_DOUBLE_EQ(converted->arrowGraphicStyle()->fillColor()->alphaComponent(), 0.5);

    // The later of two arrows is applied; afterwards the path is gray throughout.
    const auto unmapped = bezier->unmappedColorDictionaries();
    // The list must have an entry before back() is called; its last one is the arrow as it stands.
    ASSERT_FALSE(unmapped.empty());
    bezier->mapWithColorDictionaries({mapped.back(), unmapped.back()});
    EXPECT_EQ(bezier->arrow().get(), unmapped.back().get());
    // The order is reversed so that the converted arrow comes last and stays on the path. The two
    // checks at the end rely on that state.
    bezier->mapWithColorDictionaries({unmapped.back(), mapped.back()});
    EXPECT_EQ(bezier->arrow().get(), mapped.back().get());
    EXPECT_EQ(bezier->vldColorSpaceName(), "Gray Scale");
    // With path and arrow both gray, nothing is left to map and the optional is empty.
    EXPECT_FALSE(bezier->mappedColorDictionariesWithColorSpaceName(gray));
}

TEST(VLDBezierColorSpaces, ArrowsInThePathsColoursAddNothing) {
    const Ref<VLDBezier> bezier = grayPathWithArrow(false);
    EXPECT_EQ(bezier->vldColorSpaceName(), "Gray Scale");
    // Only the path's own values take part.
    const std::string_view gray = *colorSpaceNameFromDisplayName("Gray Scale");
    // The arrow still carries RGB colours in its style, but they are not in use and so give no
    // reason to convert.
    EXPECT_FALSE(bezier->mappedColorDictionariesWithColorSpaceName(gray));
    for (const Ref<const VLDAttributeValue>& value : bezier->unmappedColorDictionaries())
        EXPECT_NE(value->className(), VLDArrow::kClassName);
}
