// Arcs, pies and spirals drawn into a bitmap: the pixels show which side of the circle they take and that a
// pie fills its sector only, and where spirals wind. With VELONMAR_SHAPES_PNG_DIR set the bitmaps are written
// there for a look.

#include "shapes/VLDArc.h"
#include "shapes/VLDPie.h"
#include "shapes/VLDSpiral.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>

using platform::BitmapImageRep;
using platform::Color;
using platform::GraphicsContext;
using platform::Point;
using platform::Ref;

namespace {

constexpr int kSide = 200;

struct Rendering {
    Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(kSide, kSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    // Declared after the bitmap because its initializer uses it: members are initialized in
    // declaration order, so swapping the two would hand over a bitmap that does not exist yet.
    Ref<GraphicsContext> context = GraphicsContext::contextWithBitmapImageRep(bitmap);

    Rendering() { context->fillRect(platform::makeRect(0, 0, kSide, kSide), *Color::calibratedRGB(1, 1, 1)); }
    void draw(const VLDGraphic& graphic) {
        graphic.drawWithRect(*context, platform::makeRect(0, 0, kSide, kSide),
                             VLDColorModification::noColorMod(), true);
    }
    void finish(const std::string& name) {
        // Flushing comes before the early return, so the pixel checks after finish see the
        // completed drawing whether or not a folder is set.
        context->flushGraphics();
        const char* folder = std::getenv("VELONMAR_SHAPES_PNG_DIR");
        if (!folder)
            return;
        const std::vector<unsigned char> png = bitmap->representationUsingType(platform::BitmapFileType::png);
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // The point is cut down to whole pixels and has to lie inside the bitmap. One dark channel is
    // enough: the blue fill has red 0.2, about 51 of 255, and so counts although its blue sample
    // is high.
    bool inked(Point p) const {
        unsigned samples[4] = {};
        bitmap->getPixel(static_cast<int>(p.x), static_cast<int>(p.y), samples);
        return samples[0] < 128 || samples[1] < 128 || samples[2] < 128;
    }
};

template <typename Shape>
Ref<Shape> styledArc(Point center, double radius, double start, double end, bool clockwise, bool fill) {
    const Ref<Shape> arc = platform::make<Shape>();
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*arc->graphicStyle());
    style->setDrawsFill(fill);
    style->setDrawsLine(true);
    // Three pixels wide, so a probe computed on the curve still hits ink once its coordinates are
    // truncated: (174.7, 84.7) on the right arc becomes pixel (174, 84).
    style->setLineWidth(3);
    style->setFillColor(Color::calibratedRGB(0.2, 0.4, 0.9));
    style->setLineColor(Color::calibratedRGB(0, 0, 0));
    arc->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    arc->setCenterArc(center);
    arc->setRadiusArc(radius);
    arc->setStartAngleArc(start);
    arc->setEndAngleArc(end);
    arc->setClockwiseArc(clockwise);
    // Builds the path from the values set above, so it comes last; tests that change the shape
    // afterwards call it again before drawing.
    arc->bezCreate();
    return arc;
}

} // namespace

TEST(ArcShapesRender, ArcsTakeTheSideTheirDirectionGives) {
    Rendering picture;
    // Left: 0 to π/2 the long way (through π); right: the short way.
    const Ref<VLDArc> longWay = styledArc<VLDArc>({50, 60}, 35, 0, kHalfPi, false, false);
    const Ref<VLDArc> shortWay = styledArc<VLDArc>({150, 60}, 35, 0, kHalfPi, true, false);
    // Below: a stretched, turned arc.
    const Ref<VLDArc> stretched = styledArc<VLDArc>({100, 150}, 30, 0.2, 4, true, false);
    stretched->setAxesArc({2, 0.8});
    stretched->setOrientationArc(0.3);
    stretched->bezCreate();
    for (const VLDArc* arc : {longWay.get(), shortWay.get(), stretched.get()})
        picture.draw(*arc);
    picture.finish("arcs");

    // The two arcs share radius and angles and differ in centre and direction. The same two angles
    // are probed on both, so each must have ink at one and none at the other: π lies on the long
    // way, π/4 on the short way.
    EXPECT_TRUE(picture.inked(pointAtAngle({50, 60}, kPi, 35)));
    EXPECT_FALSE(picture.inked(pointAtAngle({150, 60}, kPi, 35)));
    EXPECT_TRUE(picture.inked(pointAtAngle({150, 60}, kPi / 4, 35)));
    EXPECT_FALSE(picture.inked(pointAtAngle({50, 60}, kPi / 4, 35)));
    EXPECT_TRUE(picture.inked(stretched->midPointArc()));
}

TEST(ArcShapesRender, PiesFillTheirSectorOnly) {
    Rendering picture;
    const Ref<VLDPie> quarter = styledArc<VLDPie>({60, 60}, 45, 0, kHalfPi, true, true);
    const Ref<VLDPie> threeQuarters = styledArc<VLDPie>({140, 140}, 45, 0, kHalfPi, false, true);
    picture.draw(*quarter);
    picture.draw(*threeQuarters);
    picture.finish("pies");

    // 25 is well inside the radius of 45 and, at π/4, about 17.7 pixels from both straight edges,
    // so the outline cannot ink this probe and only the fill can.
    EXPECT_TRUE(picture.inked(pointAtAngle({60, 60}, kPi / 4, 25)));
    EXPECT_FALSE(picture.inked(pointAtAngle({60, 60}, 1.25 * kPi, 25)));
    EXPECT_TRUE(picture.inked(pointAtAngle({140, 140}, 1.25 * kPi, 25)));
    EXPECT_FALSE(picture.inked(pointAtAngle({140, 140}, kPi / 4, 25)));
}

TEST(ArcShapesRender, SpiralsWindInwardsFromTheirStart) {
    Rendering picture;
    const Ref<VLDSpiral> even = styledArc<VLDSpiral>({55, 55}, 45, 0, 0, false, false);
    const Ref<VLDSpiral> flat = styledArc<VLDSpiral>({140, 140}, 50, kHalfPi, 0, true, false);
    flat->setFlattenFactorSpiral(0.5);
    // This axis is given in degrees, while the start angle of π/2 above is in radians.
    flat->setFlattenAxisDegreesSpiral(0);
    flat->setTurns(5);
    flat->setStopTurn(1);
    flat->bezCreate();
    picture.draw(*even);
    picture.draw(*flat);
    picture.finish("spirals");

    // The start lies at x = 55 + 45 = 100; the probe sits one pixel inside it, still under the
    // line.
    EXPECT_TRUE(picture.inked({99, 55}));
    // A quarter turn in, counter-clockwise on screen: above the centre.
    EXPECT_TRUE(picture.inked(even->pointAtTurn(3.9 - 0.25)));
    // Turns count down on the way in, so 3 falls on the drawn stretch between the start at 5 and
    // the stop at 1.
    EXPECT_TRUE(picture.inked(flat->pointAtTurn(3)));
    // Squashed across its start direction: nothing drawn at the round radius to the side.
    EXPECT_FALSE(picture.inked({140 + 49, 140}));
}
