// Crop and frame groups of real path graphics: drawn into a bitmap (the crop path clips and is never painted;
// the frame paints its mat between the two paths and its outline), stored and read back, converted for
// rotation, and the frame's line attributes reaching its frame path only. With VELONMAR_SHAPES_PNG_DIR set
// the bitmaps are written there for a look.

#include "shapes/VLDArc.h"
#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorModification.h"
#include "model/GraphicTagFake.h"
#include "model/VLDCrop.h"
#include "model/VLDFrame.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

using platform::BitmapImageRep;
using platform::Color;
using platform::Point;
using platform::Ref;

namespace {

// The bitmap is as many pixels wide as the drawn rectangle is units wide, so one unit is one pixel
// and a test's coordinates double as pixel indices. Sample points must stay within 0 to 199.
constexpr int kCropSide = 200;

struct CropRgb {
    unsigned r, g, b;
};

// One white canvas for one drawing. A test that wants a file name of its own sets name before
// draw(), which reads it while writing the PNG; two renderings with the same name overwrite each
// other's file.
struct CropRendering {
    Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(kCropSide, kCropSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    // Members are initialised in the order they are declared, so the bitmap has to stay above the
    // context that is built on it.
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);

    CropRendering() {
        // Starting from opaque white makes 'w' mean "nothing was painted here" in the expectations
        // below.
        context->fillRect(platform::makeRect(0, 0, kCropSide, kCropSide), *Color::calibratedRGB(1, 1, 1));
    }
    void draw(const VLDGraphic& graphic) {
        graphic.drawWithRect(*context, platform::makeRect(0, 0, kCropSide, kCropSide),
                             VLDColorModification::noColorMod(), true);
        // Flushed ahead of the early return, because at() reads the bitmap whether or not a PNG is
        // written.
        context->flushGraphics();
        const char* folder = std::getenv("VELONMAR_SHAPES_PNG_DIR");
        if (!folder)
            return;
        const std::vector<unsigned char> png = bitmap->representationUsingType(platform::BitmapFileType::png);
        // If the folder cannot be written to, the stream is in its failed state and the write has
        // no effect; no test fails because of it.
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // Reads back one pixel of the finished drawing. Fractions are cut off, so a point at 57.9
    // reads column 57. The buffer has room for the four samples the bitmap was created with; the
    // fourth is dropped.
    CropRgb at(Point p) const {
        unsigned samples[4] = {};
        bitmap->getPixel(static_cast<int>(p.x), static_cast<int>(p.y), samples);
        return {samples[0], samples[1], samples[2]};
    }
    std::string name = "crop";
};

// Which of the test colours a pixel shows.
char cropColorAt(const CropRendering& rendering, Point p) {
    // Colours are given as calibrated RGB while the bitmap is device RGB, so the match is by
    // thresholds and not by exact values. Samples from 60 to 200 count as neither high nor low: an
    // edge pixel half red and half white, about (255, 128, 128), gives '?' and fails whatever
    // colour was expected, which is why sample points stay clear of edges.
    const CropRgb c = rendering.at(p);
    const auto high = [](unsigned v) { return v > 200; };
    const auto low = [](unsigned v) { return v < 60; };
    if (high(c.r) && high(c.g) && high(c.b))
        return 'w';
    if (low(c.r) && low(c.g) && low(c.b))
        return 'k';
    if (high(c.r) && low(c.g) && low(c.b))
        return 'r';
    if (low(c.r) && high(c.g) && low(c.b))
        return 'g';
    if (low(c.r) && low(c.g) && high(c.b))
        return 'b';
    return '?';
}

// Builds a style from the default one, so whatever is not set here keeps its default. A null
// colour switches that part of the drawing off; the width is set even when no line is drawn.
Ref<const VLDGraphicStyle> cropStyle(Ref<const Color> fill, Ref<const Color> line, double width) {
    const Ref<VLDMutableGraphicStyle> made =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    // Each colour is tested before it is moved into the style, since the moved-from reference
    // could no longer answer the test.
    made->setDrawsFill(fill != nullptr);
    if (fill)
        made->setFillColor(std::move(fill));
    made->setDrawsLine(line != nullptr);
    if (line)
        made->setLineColor(std::move(line));
    made->setLineWidth(width);
    return VLDGraphicStyle::withGraphicStyle(*made);
}

// The tag string given here is what setCropPathID and setFramePathTagString later name, so it has
// to be unique within a group for the right member to be picked.
Ref<VLDBezier> cropPathGraphic(Ref<platform::BezierPath> outline, const std::string& tagString,
                               Ref<const VLDGraphicStyle> drawn) {
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(std::move(outline));
    graphic->setGraphicTagString(tagString);
    graphic->setGraphicStyle(std::move(drawn));
    return graphic;
}

Ref<VLDBezier> cropRectPath(const platform::Rect& rect, const std::string& tagString,
                            Ref<const VLDGraphicStyle> drawn) {
    return cropPathGraphic(platform::BezierPath::pathWithRect(rect), tagString, std::move(drawn));
}

const Ref<const Color> kCropRed = Color::calibratedRGB(1, 0, 0);
const Ref<const Color> kCropGreen = Color::calibratedRGB(0, 1, 0);
const Ref<const Color> kCropBlue = Color::calibratedRGB(0, 0, 1);
const Ref<const Color> kCropBlack = Color::calibratedRGB(0, 0, 0);

struct CropPixelCase {
    Point at;
    char expected;
    // Printed when the pixel does not match, so it states the behaviour the pixel stands for.
    const char* why;
};

// Uses EXPECT and not ASSERT, so one wrong pixel does not hide the others of the same drawing.
void expectCropPixels(const CropRendering& rendering, std::initializer_list<CropPixelCase> cases) {
    for (const CropPixelCase& c : cases)
        EXPECT_EQ(cropColorAt(rendering, c.at), c.expected) << c.why << " at " << c.at.x << ", " << c.at.y;
}

TEST(VLDCropFrame, CropShowsItsMembersInsideTheCropPathAndNeverPaintsIt) {
    // The content covers 20 to 180 and the crop path 60 to 140. A line of width 10 around the edge
    // at 60 would reach from 55 to 65, so (61, 61) samples its inner half and (57, 100) its outer
    // half, while (30, 30) lies in the content but outside the crop path.
    const Ref<VLDCrop> crop = platform::make<VLDCrop>();
    // A red square with a thick black line is the crop path over a larger green one.
    crop->groupAddGraphics(
        {cropRectPath(platform::makeRect(20, 20, 160, 160), "CONTENT", cropStyle(kCropGreen, nullptr, 1)),
         cropRectPath(platform::makeRect(60, 60, 80, 80), "CROP", cropStyle(kCropRed, kCropBlack, 10))});
    crop->setCropPathID("CROP");
    CropRendering rendering;
    rendering.draw(*crop);
    expectCropPixels(rendering, {{{100, 100}, 'g', "the content shows inside, the crop path's fill does not"},
                                 {{61, 61}, 'g', "no line of the crop path on its inside"},
                                 {{57, 100}, 'w', "no line of the crop path on its outside"},
                                 {{30, 30}, 'w', "the content is clipped outside"}});
    // The bounds are the crop path's outline, not its thick line.
    EXPECT_EQ(crop->visibleBounds(), platform::makeRect(60, 60, 80, 80));
    const platform::Rect exact = crop->exactBounds();
    // Measured as if no line were drawn: a hair around the outline, not the 5 of half the line.
    EXPECT_NEAR(exact.origin.x, 60, 0.1);
    EXPECT_NEAR(exact.size.width, 80, 0.2);
    // Leaving out the line happens in measuring and drawing only; the member's own style must come
    // through both unchanged.
    EXPECT_TRUE(crop->cropPath()->graphicStyle()->drawsLine()) << "the crop path keeps its line";

    // A crop of its crop path alone paints nothing.
    const Ref<VLDCrop> lone = platform::make<VLDCrop>();
    lone->groupAddGraphic(
        cropRectPath(platform::makeRect(60, 60, 80, 80), "CROP", cropStyle(kCropRed, kCropBlack, 10)));
    lone->setCropPathID("CROP");
    CropRendering empty;
    empty.name = "crop-alone";
    empty.draw(*lone);
    // The point (60, 60) is the corner on which the 10 wide black line would be centred, so a
    // painted outline would show there as 'k'.
    expectCropPixels(empty, {{{100, 100}, 'w', "nothing painted"}, {{60, 60}, 'w', "no outline"}});

    // A crop whose crop path is gone shows its members unclipped.
    crop->setCropPathID("GONE");
    // The ID now names no member. The former crop path comes after the content in the group, so it
    // is drawn on top: red at (100, 100), and green at (30, 30), where nothing is clipped any
    // more.
    CropRendering unclipped;
    unclipped.name = "crop-dangling";
    unclipped.draw(*crop);
    expectCropPixels(unclipped,
                     {{{30, 30}, 'g', "no clip"}, {{100, 100}, 'r', "the former crop path is a member"}});
    EXPECT_EQ(crop->hiddenBounds(), platform::Rect()) << "no bounds without a crop path";
}

// A large rectangle (frame path) under an oval (crop path) with a green content between them.
Ref<VLDFrame> matFrame(bool withContent) {
    // The order of adding matters to the tests: with content the members are content, frame path,
    // crop path at indices 0, 1, 2, and the conversion test looks up the frame path at index 1.
    // The crop path is blue inside and out, a colour no expectation contains, so any painting of
    // it would show.
    const Ref<VLDFrame> frame = platform::make<VLDFrame>();
    if (withContent)
        frame->groupAddGraphic(
            cropRectPath(platform::makeRect(0, 0, 200, 200), "CONTENT", cropStyle(kCropGreen, nullptr, 1)));
    // The frame path's line of width 6 covers 17 to 23 at its left edge. The oval's leftmost point
    // is (60, 100), and its own line would cover 57 to 63 there.
    frame->groupAddGraphics(
        {cropRectPath(platform::makeRect(20, 20, 160, 160), "FRAME", cropStyle(kCropRed, kCropBlack, 6)),
         cropPathGraphic(platform::BezierPath::pathWithOvalInRect(platform::makeRect(60, 60, 80, 80)), "CROP",
                         cropStyle(kCropBlue, kCropBlue, 6))});
    frame->setFramePathTagString("FRAME");
    frame->setCropPathID("CROP");
    return frame;
}

TEST(VLDCropFrame, FramePaintsItsMatAndOutlineAndClipsTheContentsToTheCropPath) {
    const Ref<VLDFrame> frame = matFrame(true);
    // Held so that the check after drawing can compare the very object: an equal copy left on the
    // frame path would not pass.
    const Ref<const VLDGraphicStyle> before = frame->framePath()->graphicStyle();
    CropRendering rendering;
    rendering.name = "frame";
    rendering.draw(*frame);
    // Along the row y = 100, x = 20 is in the frame's line, 40 is between that line and the oval,
    // 57 is where the oval's outer line would be and 100 is the oval's centre. The content fills
    // the whole bitmap, so white at (10, 10) can only come from clipping.
    expectCropPixels(rendering, {{{40, 100}, 'r', "the mat between the outlines"},
                                 {{100, 100}, 'g', "the contents inside the crop path, no red"},
                                 {{20, 100}, 'k', "the frame path's outline"},
                                 {{57, 100}, 'r', "no outline of the crop path"},
                                 {{10, 10}, 'w', "the contents clipped outside the crop path"}});
    EXPECT_EQ(frame->framePath()->graphicStyle().get(), before.get()) << "the frame path's style is put back";

    // With its two paths alone the frame paints mat and outline, and nothing in the window.
    const Ref<VLDFrame> bare = matFrame(false);
    // Without content, white at the centre shows that the mat has a hole there. In the first
    // drawing the green content could have covered a mat painted straight across.
    CropRendering empty;
    empty.name = "frame-two-members";
    empty.draw(*bare);
    expectCropPixels(
        empty, {{{40, 100}, 'r', "mat"}, {{20, 100}, 'k', "outline"}, {{100, 100}, 'w', "no contents"}});

    // Without its frame path: no mat, no outline, contents still clipped.
    frame->setFramePathTagString("GONE");
    // The former frame path covers 20 to 180, so (30, 100) is inside it but outside the oval;
    // white there shows the crop path clips it like other members.
    CropRendering pathless;
    pathless.name = "frame-without-frame-path";
    pathless.draw(*frame);
    expectCropPixels(pathless, {{{100, 100}, 'r', "the former frame path is a member, drawn over the green"},
                                {{30, 100}, 'w', "no mat; the former frame path is clipped too"}});
}

TEST(VLDCropFrame, FrameBoundsAreTheTwoPathsAndItsLineAttributesTheFramePaths) {
    const Ref<VLDFrame> frame = matFrame(true);
    // The content reaches from 0 to 200, so this result also shows that ordinary members do not
    // widen a frame's bounds. The oval lies wholly within the rectangle and adds nothing.
    EXPECT_EQ(frame->hiddenBounds(), platform::makeRect(20, 20, 160, 160));
    EXPECT_EQ(frame->exactBounds(), frame->framePath()->exactBounds());

    // The attributes are set and read through the base class, as code that knows nothing of frames
    // would do it.
    VLDGraphic& graphic = *frame;
    const Ref<const VLDGraphicStyle> thin = cropStyle(kCropRed, kCropGreen, 1);
    graphic.setGraphicStyle(thin);
    const Ref<VLDMutableDashPattern> dashes =
        VLDMutableDashPattern::withDashPattern(*VLDDashPattern::sharedDefaultDefault());
    // Switched on so that this pattern differs from the default; otherwise the EXPECT_NE checks on
    // the other members could not tell "kept" from "set". The arrow below is changed for the same
    // reason.
    dashes->setDash(true);
    const Ref<const VLDDashPattern> dashed = VLDDashPattern::withDashPattern(*dashes);
    graphic.setDashPattern(dashed);
    const Ref<VLDMutableArrow> on = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    on->setArrowAtFrontEnd(true);
    const Ref<const VLDArrow> arrowed = VLDArrow::withArrow(*on);
    graphic.setArrow(arrowed);

    // Still usable after the frame path tag is cleared further down, because the graphic stays a
    // member of the group and only loses its special part.
    const VLDGraphic* framePath = frame->framePath();
    EXPECT_EQ(framePath->graphicStyle(), thin);
    EXPECT_EQ(framePath->dashPattern(), dashed);
    EXPECT_EQ(framePath->arrow(), arrowed);
    EXPECT_EQ(graphic.graphicStyle(), thin);
    for (const Ref<VLDGraphic>& member : frame->groupArray()) {
        if (member.get() == framePath)
            continue;
        EXPECT_NE(member->graphicStyle(), thin) << member->graphicTagString() << " keeps its style";
        EXPECT_NE(member->dashPattern(), dashed) << member->graphicTagString() << " keeps its dashes";
        EXPECT_NE(member->arrow(), arrowed) << member->graphicTagString() << " keeps its arrow";
    }

    frame->setFramePathTagString(std::nullopt);
    EXPECT_FALSE(graphic.graphicStyle());
    EXPECT_FALSE(graphic.dashPattern());
    EXPECT_FALSE(graphic.arrow());
    EXPECT_FALSE(graphic.acceptsStyle());
    // With no frame path the setter has nothing to pass the style to, and the former frame path
    // must not receive it.
    graphic.setGraphicStyle(cropStyle(kCropBlue, kCropBlue, 3));
    EXPECT_EQ(framePath->graphicStyle(), thin) << "nothing is set without a frame path";
}

TEST(VLDCropFrame, CropsAndFramesRoundTripThroughTheirPropertyLists) {
    // Done first, because rebuilding a graphic from its property list needs the shape classes to
    // be registered.
    registerShapeGraphicClasses();
    // A missing value stands for an ID that was never given or was cleared; it has to stay out of
    // the list, not turn into an empty string.
    struct Case {
        const char* name;
        std::optional<std::string> crop;
        std::optional<std::string> frame;
        bool isFrame;
    };
    const Case cases[] = {{"crop with its path", "CROP", std::nullopt, false},
                          {"crop without a path", std::nullopt, std::nullopt, false},
                          {"frame with both paths", "CROP", "FRAME", true},
                          {"frame without a frame path", "CROP", std::nullopt, true}};
    for (const Case& c : cases) {
        const Ref<VLDCrop> made =
            c.isFrame ? Ref<VLDCrop>(matFrame(true)) : Ref<VLDCrop>(platform::make<VLDCrop>());
        if (!c.isFrame)
            made->groupAddGraphics(
                {cropRectPath(platform::makeRect(0, 0, 50, 50), "CONTENT", cropStyle(kCropGreen, nullptr, 1)),
                 cropRectPath(platform::makeRect(10, 10, 20, 20), "CROP", cropStyle(kCropRed, nullptr, 1))});
        // For a frame this replaces the ID matFrame already set, and the next statement does the
        // same for the frame path, which is how the last case loses its frame path.
        made->setCropPathID(c.crop);
        // The cast holds because isFrame is the same flag that had the object made by matFrame.
        if (c.isFrame)
            static_cast<VLDFrame&>(*made).setFramePathTagString(c.frame);

        const platform::PlistValue list = made->propertyListRepresentation();
        EXPECT_EQ(list["CropPathID"].isString(), c.crop.has_value()) << c.name;
        EXPECT_EQ(list["FramePathID"].isString(), c.frame.has_value()) << c.name;
        const Ref<VLDGraphic> back = VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
        ASSERT_TRUE(back) << c.name;
        // Needed besides the casts: a frame is also a VLDCrop, so only the class name tells a crop
        // that came back as a frame.
        EXPECT_EQ(back->className(), made->className()) << c.name;
        const auto* crop = dynamic_cast<const VLDCrop*>(back.get());
        ASSERT_TRUE(crop) << c.name;
        EXPECT_EQ(crop->cropPathID(), c.crop) << c.name;
        EXPECT_EQ(crop->groupArray().size(), made->groupArray().size()) << c.name;
        // Goes beyond comparing IDs: the restored ID must find a restored member, so the members'
        // tags have to survive too.
        EXPECT_EQ(crop->cropPath() != nullptr, c.crop.has_value()) << c.name;
        if (const auto* frame = dynamic_cast<const VLDFrame*>(crop)) {
            EXPECT_EQ(frame->framePathTagString(), c.frame) << c.name;
        }
    }
}

TEST(VLDCropFrame, ConversionsForRotationFollowTheSpecialMembers) {
    // Counts the tags handed out: the first request gets "NEW1" and the number 0x5001, the second
    // "NEW2" and 0x5002. The prefix sets them apart from the tags the test assigns itself.
    std::uint32_t issued = 0;
    const GraphicTagFake tags([&issued](std::uint32_t* tag) {
        ++issued;
        if (tag)
            *tag = 0x5000 + issued;
        return "NEW" + std::to_string(issued);
    });
    // A crop of paths rotates as it is.
    const Ref<VLDFrame> rotating = matFrame(true);
    const std::vector<Ref<VLDGraphic>> same = rotating->convertForRotation();
    ASSERT_EQ(same.size(), 1u);
    // The same object is expected back, not an equal copy.
    EXPECT_EQ(same[0].get(), rotating.get());

    // An arc refuses rotation and becomes a path: as crop path, its conversion takes over the part.
    const Ref<VLDFrame> frame = matFrame(true);
    const Ref<VLDGraphic> arc = VLDArc::defaultGraphicWithBounds(platform::makeRect(60, 60, 80, 80));
    arc->setGraphicTagString("ARC");
    // The arc becomes the fourth member, index 3. The oval tagged "CROP" stays in the group as an
    // ordinary member once the crop path ID names the arc.
    frame->groupAddGraphic(arc);
    frame->setCropPathID("ARC");
    // Both conversions run on the same frame, so the second also relies on the first having left
    // it unchanged. Asking for a plain crop must still give a frame.
    for (const bool forRotation : {true, false}) {
        const std::vector<Ref<VLDGraphic>> converted =
            forRotation ? frame->convertForRotation() : frame->convertToClass(VLDCrop::kClassName);
        ASSERT_EQ(converted.size(), 1u);
        const auto* rebuilt = dynamic_cast<const VLDFrame*>(converted[0].get());
        ASSERT_TRUE(rebuilt) << "a frame stays a frame";
        ASSERT_EQ(rebuilt->groupArray().size(), 4u);
        ASSERT_TRUE(rebuilt->cropPath());
        ASSERT_TRUE(rebuilt->framePath());
        EXPECT_EQ(rebuilt->cropPath(), rebuilt->groupArray()[3].get()) << "the converted arc";
        EXPECT_EQ(rebuilt->cropPath()->className(), VLDBezier::kClassName);
        EXPECT_EQ(rebuilt->framePath(), rebuilt->groupArray()[1].get());
        // The members of the rebuilt group carry new tags, so both IDs have to be rewritten to
        // match, or cropPath() and framePath() would find nothing. Calling rfind with position 0
        // tests for the prefix only.
        EXPECT_EQ(rebuilt->cropPathID()->rfind("NEW", 0), 0u) << "retagged";
        EXPECT_EQ(rebuilt->framePathTagString()->rfind("NEW", 0), 0u) << "retagged";
    }
    EXPECT_EQ(frame->cropPathID(), "ARC") << "the receiver is unchanged";
}

} // namespace
