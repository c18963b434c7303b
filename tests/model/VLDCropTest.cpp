// Crop and frame groups: their special members named by tag string through copies and tag changes, their
// bounds, handles and text flow; and the comparison of graphics by distance to a point.

#include "model/VLDCrop.h"

#include "model/ShapeGraphic.h"
#include "model/VLDFrame.h"
#include "model/ValidTagStrings.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDColorModification.h"

#include "platform/BezierPath.h"
#include "platform/RecordingGraphicsContext.h"

#include "GroupFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Members "A", "B", "C" side by side; C, the smallest, lies over A.
Ref<VLDCrop> threeMemberCrop(bool frame) {
    // The two branches have different types, so the frame is converted explicitly to give the
    // conditional a common one.
    const Ref<VLDCrop> crop = frame ? Ref<VLDCrop>(platform::make<VLDFrame>()) : platform::make<VLDCrop>();
    // The order fixes the indexes the tests use: B is at 1 and C at 2. The sizes differ so that
    // bounds tell which member they came from: 20 × 20 means C and 200 × 120 means B.
    crop->groupAddGraphics({taggedShape(platform::makeRect(0, 0, 100, 100), "A", 1),
                            taggedShape(platform::makeRect(0, 0, 200, 120), "B", 2),
                            taggedShape(platform::makeRect(10, 10, 20, 20), "C", 3)});
    // The special members are held by tag string and not by pointer, so each change of a member's
    // tag has to be carried over to this name. A plain crop has one such name, a frame has two.
    crop->setCropPathID("C");
    if (frame)
        static_cast<VLDFrame&>(*crop).setFramePathTagString("B");
    return crop;
}

// Copies each kind of group in two ways. The plain copy gives its members new tags, so the special
// names must be translated by member index: C is the third member, and so the copy's name must be
// the new tag of its third member.
TEST(VLDCrop, CopiesNameTheCopiedMembersAtTheSpecialMembersIndexes) {
    FakeDocument doc;
    for (const bool frame : {false, true}) {
        const Ref<VLDCrop> crop = threeMemberCrop(frame);
        // The link runs both ways: the document lists the crop and the crop points back at the
        // document. It is cleared again at the end of the round.
        crop->setGraphicDocument(&doc);
        doc.graphics = {crop};

        // A plain copy renews the members' tags; the special members are re-pointed to the copies.
        const auto copied = platform::refCast<VLDCrop>(crop->copy());
        // Stops the test before the lookups at indexes 1 and 2 if a member is missing.
        ASSERT_EQ(copied->groupArray().size(), 3u);
        EXPECT_NE(copied->cropPathID(), crop->cropPathID()) << "fresh tags";
        // Compares addresses, so a crop path that still resolved to the original's member would
        // fail even though the two look alike.
        EXPECT_EQ(copied->cropPath(), copied->groupArray()[2].get()) << "the third member, as the receiver's";
        // A copy with connections keeps the tags and so the names.
        const auto kept = platform::refCast<VLDCrop>(crop->copyIncludingConnections());
        EXPECT_EQ(kept->cropPathID(), "C");
        EXPECT_EQ(kept->cropPath(), kept->groupArray()[2].get());
        if (frame) {
            const auto& frameCopy = static_cast<const VLDFrame&>(*copied);
            EXPECT_EQ(frameCopy.framePath(), frameCopy.groupArray()[1].get());
            EXPECT_NE(frameCopy.framePathTagString(), "B");
            EXPECT_EQ(static_cast<const VLDFrame&>(*kept).framePathTagString(), "B");
        }

        // A crop whose crop path is gone copies without one.
        crop->setCropPathID("GONE");
        // No member bears the tag "GONE", so there is no index to carry over and the copy's name
        // must be empty instead of repeating a dead tag.
        EXPECT_FALSE(platform::refCast<VLDCrop>(crop->copy())->cropPathID());
        // The document's list still holds the crop at this point, so the back pointer is cleared
        // before the next round replaces the crop or the document goes away.
        crop->setGraphicDocument(nullptr);
    }
}

// Each case renames at most one member to "Z" and then hands over the tags that still exist. A
// name must follow its member through the rename and must vanish once it is not among the valid
// tags.
TEST(VLDCrop, TagChecksFollowRenamesAndDropNamesThatNoLongerExist) {
    struct Case {
        const char* name;
        bool frame;
        std::string renamedFrom;
        std::vector<std::string> valid;
        std::optional<std::string> crop;
        std::optional<std::string> framePath;
    };
    // In the first case C becomes Z and the valid list has Z but not C, so the name survives only
    // if the rename reached it. In the last one B is missing from the list, so the frame path is
    // dropped while the crop path C stays.
    const Case cases[] = {
        {"crop path renamed", false, "C", {"A", "B", "Z"}, "Z", std::nullopt},
        {"another member renamed", false, "A", {"B", "C", "Z"}, "C", std::nullopt},
        {"crop path not valid", false, "", {"A", "B"}, std::nullopt, std::nullopt},
        {"frame path renamed", true, "B", {"A", "C", "Z"}, "C", "Z"},
        {"frame path not valid", true, "", {"A", "C"}, "C", std::nullopt},
    };
    for (const Case& c : cases) {
        const Ref<VLDCrop> crop = threeMemberCrop(c.frame);
        EXPECT_TRUE(crop->requiresConnectionCheck()) << c.name;
        // An empty renamedFrom marks the cases that only test the clean-up.
        if (!c.renamedFrom.empty()) {
            VLDGraphic* renamed = crop->groupGraphicWithTagString(c.renamedFrom);
            ASSERT_TRUE(renamed);
            // The references are changed first and the member takes its new tag afterwards, so the
            // member passed in still bears the old one.
            crop->changeReferencesWithTagString(c.renamedFrom, 26, "Z", *renamed);
            renamed->setGraphicTagString("Z");
        }
        // Must come after the rename: the valid lists hold the new tag and not the old, so a name
        // that had not followed would be dropped here.
        crop->cleanDanglineConnectionsWithValidTagStrings(c.valid);
        EXPECT_EQ(crop->cropPathID(), c.crop) << c.name;
        if (c.frame) {
            EXPECT_EQ(static_cast<const VLDFrame&>(*crop).framePathTagString(), c.framePath) << c.name;
        }
        // Cases that expect no name have no crop path to look up.
        if (c.crop) {
            EXPECT_TRUE(crop->cropPath()) << c.name << ": the renamed crop path is still found";
        }
    }
}

// The shared default is not touched: a mutable shadow made from it is switched on, and an
// immutable one made from that is returned.
Ref<const VLDShadow> onShadow() {
    const Ref<VLDMutableShadow> made = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    made->setShadowOn(true);
    made->setShadowMethod(kShadowMethodVector);
    return VLDShadow::withShadow(*made);
}

// Compares a crop and a frame first without and then with a shadow, so that a difference in the
// visible bounds can come only from the shadow.
TEST(VLDCrop, BoundsAreTheSpecialMembersAndOnlyTheCropsWidenWithTheShadow) {
    const Ref<VLDCrop> crop = threeMemberCrop(false);
    // B reaches to 200 × 120, yet the crop answers C's rectangle: members other than the crop path
    // add nothing.
    EXPECT_EQ(crop->hiddenBounds(), platform::makeRect(10, 10, 20, 20));
    EXPECT_EQ(crop->visibleBounds(), platform::makeRect(10, 10, 20, 20));
    const Ref<VLDCrop> frame = threeMemberCrop(true);
    // C lies wholly inside B, so the union equals B's rectangle.
    EXPECT_EQ(frame->hiddenBounds(), platform::makeRect(0, 0, 200, 120)) << "frame path and crop path united";

    crop->setGraphicShadow(onShadow());
    frame->setGraphicShadow(onShadow());
    // The bounds were already asked for without a shadow, so they are invalidated before the
    // second round of questions.
    crop->invalidateBounds();
    frame->invalidateBounds();
    const Rect frameVisible = frame->visibleBounds();
    // Containment is tested and not equality, so the bounds may be wider than the shadow.
    EXPECT_TRUE(platform::containsRect(crop->visibleBounds(), VLDGroupShadow(*crop).groupShadowBounds()));
    EXPECT_FALSE(platform::containsRect(frameVisible, VLDGroupShadow(*frame).groupShadowBounds()))
        << "the frame's do not";
    // The frame does make room for its shadow, but in the selected bounds and not in the visible
    // ones.
    EXPECT_TRUE(platform::containsRect(frame->selectedBounds(), VLDGroupShadow(*frame).groupShadowBounds()));
    // The shadow is cast by the special member's outline alone.
    EXPECT_EQ(VLDGroupShadow(*crop).groupShadowPath()->bounds(), crop->cropPath()->exactBounds());

    // Without its crop path a crop has empty bounds.
    crop->setCropPathID("GONE");
    // Renaming the crop path changes what the bounds depend on, so they are invalidated here too.
    crop->invalidateBounds();
    EXPECT_EQ(crop->hiddenBounds(), Rect());
    EXPECT_EQ(crop->visibleBounds(), Rect());
}

TEST(VLDCrop, FreeModeShowsTheCropPathOutlineThinWithTheHandles) {
    FakeDocument doc;
    // The outline is stroked at half of this, which gives the width 1 looked for in the log.
    doc.controller.halfHandleWidth = 2;
    // The document leaves each group its own mode.
    doc.documentGroupEdit = kGroupEditFree;
    // Every mode runs on a new crop, and only the free one may produce the outline.
    for (const std::int32_t mode : {kGroupEditFree, kGroupEditRigid, kGroupEditFixed, kGroupEditSolid}) {
        const Ref<VLDCrop> crop = threeMemberCrop(false);
        auto* cropPath = static_cast<ShapeGraphic*>(crop->cropPath());
        cropPath->path = platform::BezierPath::pathWithRect(platform::makeRect(10, 10, 20, 20));
        // A width other than 1 tells the thin outline from the path's own stroke, and shows at the
        // end that drawing the handles did not leave its own width behind.
        cropPath->path->setLineWidth(7);
        crop->setGraphicDocument(&doc);
        crop->assignGroupEdit(mode);
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        crop->drawHandlesInView(*context);
        // At half the half handle width, along the crop path.
        const bool outlined =
            std::any_of(context->log().begin(), context->log().end(), [](const std::string& line) {
                // Calling rfind with position 0 can match only at the start of the line, so this
                // is a prefix test.
                return line.rfind("stroke path of 6 elements in {{10, 10}, {20, 20}} width 1 ", 0) == 0;
            });
        EXPECT_EQ(outlined, mode == kGroupEditFree) << "mode " << mode;
        EXPECT_EQ(cropPath->path->lineWidth(), 7) << "the crop path keeps its width";
        // This crop dies at the end of each round while the document lives on, so the two are
        // separated first.
        crop->setGraphicDocument(nullptr);
    }
}

TEST(VLDCrop, TheCropPathClipsByTheWindingRuleItsStyleFillsWith) {
    for (const unsigned rule : {kWindingRuleNonZero, kWindingRuleEvenOdd}) {
        const Ref<VLDCrop> crop = threeMemberCrop(false);
        // Changes are made on a mutable style taken from the shared default, so the default keeps
        // its rule for the other tests.
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
        style->setVLDWindingRule(rule);
        auto* cropPath = static_cast<ShapeGraphic*>(crop->cropPath());
        cropPath->path = platform::BezierPath::pathWithRect(platform::makeRect(10, 10, 20, 20));
        cropPath->styles = true;
        cropPath->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        // The rectangle covers all three members, so none lies outside the drawn area.
        crop->drawWithRect(*context, platform::makeRect(0, 0, 300, 300), VLDColorModification::noColorMod());
        const std::string wanted = rule == kWindingRuleEvenOdd ? "clip even-odd" : "clip non-zero";
        // The clip may stand anywhere in the log; only the start of its line has to name the rule.
        const bool clipped = std::any_of(context->log().begin(), context->log().end(),
                                         [&](const std::string& line) { return line.rfind(wanted, 0) == 0; });
        EXPECT_TRUE(clipped) << wanted;
    }
}

// Although three members lie in the area, just one graphic may be offered to the text: C for a
// crop and B for a frame.
TEST(VLDCrop, TextFlowsAroundTheSpecialMemberAlone) {
    for (const bool frame : {false, true}) {
        const Ref<VLDCrop> crop = threeMemberCrop(frame);
        std::vector<Ref<VLDGraphic>> around;
        crop->flowAroundGraphics(&around, platform::makeRect(0, 0, 300, 300), 0);
        // Guards the access to the first element below.
        ASSERT_EQ(around.size(), 1u);
        EXPECT_EQ(around[0].get(), crop->graphicForReference());
        EXPECT_EQ(around[0]->graphicTagString(), frame ? "B" : "C");
        // Starts out false, so a true afterwards proves that the call wrote its answer.
        bool filled = false;
        crop->flowAroundPathFilled(&filled);
        EXPECT_TRUE(filled);
    }
}

// A crop asked to become a plain group or a join must come back as a crop whose name points at the
// new member, not at the tag "C" of the old one.
TEST(VLDCrop, GroupConversionsPointTheSpecialMembersAtTheirCopies) {
    FakeDocument doc;
    for (const bool frame : {false, true}) {
        const Ref<VLDCrop> crop = threeMemberCrop(frame);
        for (const Ref<VLDGraphic>& member : crop->groupArray())
            static_cast<ShapeGraphic&>(*member).rotationTransform = true;
        crop->setGraphicDocument(&doc);
        doc.graphics = {crop};
        for (std::string_view target : {"VLDGroup", "VLDJoin"}) {
            const std::vector<Ref<VLDGraphic>> made = crop->convertToClass(target);
            ASSERT_EQ(made.size(), 1u) << target;
            // The cast gives null if the result is of another kind, which the next check turns
            // into a clear failure.
            const auto* rebuilt = dynamic_cast<const VLDCrop*>(made.front().get());
            ASSERT_NE(rebuilt, nullptr) << target << ": the crop's own kind";
            ASSERT_EQ(rebuilt->groupArray().size(), 3u) << target;
            // The name must be present before it is dereferenced below.
            ASSERT_TRUE(rebuilt->cropPathID()) << target;
            EXPECT_NE(*rebuilt->cropPathID(), "C") << target << ": the copy's fresh tag";
            EXPECT_EQ(*rebuilt->cropPathID(), rebuilt->groupArray()[2]->graphicTagString()) << target;
        }
    }
}

TEST(VLDGraphicComparisons, DistanceToPointPutsTheNearerCentreFirst) {
    const Ref<ShapeGraphic> near = shapeGraphic(platform::makeRect(0, 0, 10, 10));     // centre 5, 5
    const Ref<ShapeGraphic> far = shapeGraphic(platform::makeRect(40, 0, 10, 10));     // centre 45, 5
    const Ref<ShapeGraphic> mirror = shapeGraphic(platform::makeRect(-50, 0, 10, 10)); // centre -45, 5
    const Point origin{0, 5};
    struct Case {
        const VLDGraphic* a;
        const VLDGraphic* b;
        int expected;
    };
    // Measured from (0, 5) the distances are 5 for near and 45 for both far and mirror, which
    // gives -1, 1 and 0.
    const Case cases[] = {
        {near.get(), far.get(), -1}, {far.get(), near.get(), 1}, {far.get(), mirror.get(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(VLDGraphic::compareGraphicsByDistanceToPoint(*c.a, *c.b, &origin), c.expected);

    // Without a point the distances kept earlier count.
    far->computeDistanceToPoint({45, 5});
    // Each graphic now keeps its own distance to (45, 5): 0 for far and 40 for near. The order is
    // the reverse of that seen from the origin, so a result of -1 can come only from the kept
    // values.
    near->computeDistanceToPoint({45, 5});
    EXPECT_EQ(VLDGraphic::compareGraphicsByDistanceToPoint(*far, *near, nullptr), -1);

    std::vector<Ref<ShapeGraphic>> sorted = {far, mirror, near};
    // far and mirror compare equal, and only a stable sort promises to leave them in their input
    // order. The comparison must be "< 0", since a sort needs a strict order in which equal
    // elements do not precede each other.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Ref<ShapeGraphic>& a, const Ref<ShapeGraphic>& b) {
                         return VLDGraphic::compareGraphicsByDistanceToPoint(*a, *b, &origin) < 0;
                     });
    EXPECT_EQ(sorted[0].get(), near.get());
    EXPECT_EQ(sorted[1].get(), far.get()) << "equal distances keep their order";
}

} // namespace
