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
    style->setDrawsFill(false);
    style->setDrawsLine(true);
    style->setLineColor(Color::calibratedWhite(0.3));
    bezier->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));

    const Ref<VLDMutableGraphicStyle> arrowStyle =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDArrow::defaultArrowGraphicStyle());
    arrowStyle->setDrawsFill(true);
    arrowStyle->setDrawsLine(true);
    arrowStyle->setFillColor(Color::calibratedRGB(1, 0, 0, 0.5));
    arrowStyle->setLineColor(Color::calibratedRGB(0, 0, 1));
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowAtBackEnd(true);
    arrow->setUseCurveFillAndStrokeColor(!ownColors);
    arrow->setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*arrowStyle));
    bezier->setArrow(VLDArrow::withArrow(*arrow));
    return bezier;
}

} // namespace

TEST(VLDBezierColorSpaces, ArrowColoursJoinTheConversion) {
    const Ref<VLDBezier> bezier = grayPathWithArrow(true);
    EXPECT_EQ(bezier->vldColorSpaceName(), "Various");
    std::vector<VLDGraphic*> targets;
    bezier->loadAllColorSpaceTargets(&targets);
    bezier->loadAllColorSpaceTargets(&targets);
    EXPECT_EQ(targets, std::vector<VLDGraphic*>{bezier.get()});

    const std::string_view gray = *colorSpaceNameFromDisplayName("Gray Scale");
    const auto mapped = bezier->mappedColorDictionariesWithColorSpaceName(gray);
    ASSERT_EQ(mapped.size(), 1u);
    const Ref<const VLDArrow> converted = platform::refCast<const VLDArrow>(mapped.back());
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->arrowGraphicStyle()->vldColorSpaceName(), "Gray Scale");
    EXPECT_DOUBLE_EQ(converted->arrowGraphicStyle()->fillColor()->alphaComponent(), 0.5);

    // The later of two arrows is applied; afterwards the path is gray throughout.
    const auto unmapped = bezier->unmappedColorDictionaries();
    ASSERT_EQ(unmapped.size(), 1u);
    bezier->mapWithColorDictionaries({mapped.back(), unmapped.back()});
    EXPECT_EQ(bezier->arrow().get(), unmapped.back().get());
    bezier->mapWithColorDictionaries({unmapped.back(), mapped.back()});
    EXPECT_EQ(bezier->arrow().get(), mapped.back().get());
    EXPECT_EQ(bezier->vldColorSpaceName(), "Gray Scale");
    EXPECT_TRUE(bezier->mappedColorDictionariesWithColorSpaceName(gray).empty());
}

TEST(VLDBezierColorSpaces, ArrowsInThePathsColoursAddNothing) {
    const Ref<VLDBezier> bezier = grayPathWithArrow(false);
    EXPECT_EQ(bezier->vldColorSpaceName(), "Gray Scale");
    std::vector<VLDGraphic*> targets;
    bezier->loadAllColorSpaceTargets(&targets);
    EXPECT_TRUE(targets.empty());
    EXPECT_TRUE(bezier->mappedColorDictionariesWithColorSpaceName("NSCalibratedRGBColorSpace").empty());
    EXPECT_TRUE(bezier->unmappedColorDictionaries().empty());
}
