// Groups in DXF: members' entities marked with every enclosing group as a reactor, one GROUP object per
// group listing what its members wrote, and the transform groups written as the copies they show.

#include "exchange/dxf/output/VLDGroupDXFOutput.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFGroupObject.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFLWPolyLineEntity.h"
#include "exchange/dxf/model/DXFLineEntity.h"
#include "exchange/dxf/output/DXFOutput.h"
#include "exchange/dxf/output/DXFOutputTestLayers.h"
#include "exchange/dxf/output/VLDGraphicDXF.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGroup.h"
#include "model/VLDPivotInteractive.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// In radians, as setRotationRadians and setPivotAngle take it; the free transform test reads the
// same turn back as 90 degrees.
constexpr double kQuarterTurn = std::numbers::pi / 2;

// Sets both forms of the tag, the number and its text. The text is made from 0x10000000 + tag, so
// tag 5 becomes the hex string of 0x10000005. The tests find a graphic's handle by this text, so
// two graphics in one test must not share a tag. The graphic itself is returned, so a call can
// wrap its construction.
template <typename Made> Ref<Made> tagged(const Ref<Made>& graphic, std::uint32_t tag) {
    graphic->setGraphicTag(tag);
    graphic->setGraphicTagString(DXFIntegerLinePair::hexString(0x10000000u + tag));
    return graphic;
}

Ref<VLDLine> line(Point a, Point b, std::uint32_t tag) {
    return tagged(VLDLine::defaultLine(a, b), tag);
}

// A square drawn with its stroke behind the fill: outline first, then its HATCH.
Ref<VLDBezier> filledSquare(double x, std::uint32_t tag) {
    // The style is edited in its mutable form and handed to the bezier as a VLDGraphicStyle once
    // complete.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsLine(true);
    style->setDrawsFill(true);
    style->setFillColor(platform::Color::calibratedRGB(0, 0, 1));
    style->setStrokePosition(kStrokePositionBack);
    const Ref<VLDBezier> path =
        platform::make<VLDBezier>(VLDGraphicStyle::withGraphicStyle(*style), nullptr, nullptr);
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    // The square spans x to x + 10 and 0 to 10 in y; the callers' 30 and 60 keep their squares
    // apart.
    outline->appendRect(platform::makeRect(x, 0, 10, 10));
    path->setBezPath(outline);
    return tagged(path, tag);
}

// Members go in as listed, and the tests expect their entities in that same order. An empty list
// gives a group without members, which two tests rely on.
Ref<VLDGroup> groupOf(const std::vector<Ref<VLDGraphic>>& members, std::uint32_t tag) {
    const Ref<VLDGroup> group = tagged(platform::make<VLDGroup>(), tag);
    for (const Ref<VLDGraphic>& member : members)
        group->groupAddGraphic(member);
    return group;
}

// An entity without a handle reads as an empty string instead of dereferencing null. Two such
// entities would look alike, which the checks for distinct handles would catch.
std::string handleOf(const DXFEntity& entity) {
    return entity.handleEntity() ? entity.handleEntity()->stringLinePair() : std::string();
}

// Keeps the entity's own order, because the tests compare the sequence of reactors and not just
// which ones are there.
std::vector<std::string> reactorsOf(const DXFEntity& entity) {
    std::vector<std::string> texts;
    for (const Ref<DXFHandleLinePair>& reactor : entity.reactorHandles())
        texts.push_back(reactor->stringLinePair());
    return texts;
}

// The handles a GROUP object lists.
std::vector<std::string> membersOf(const DXFGroupObject& group) {
    return group.gTagsForExport();
}

// The counterpart of handleOf for a GROUP object, again empty when there is no handle.
std::string groupHandle(const DXFGroupObject& group) {
    return group.handleForDXFObject() ? group.handleForDXFObject()->stringLinePair() : std::string();
}

// One export's worth of state. A test that writes twice makes two of these, so that handles and
// entities of one run do not mix with the other's. The registry is declared before the output
// because members are built in that order and the output is constructed from the registry.
struct GroupOutput {
    // Runs after both members exist and before a test writes anything, so the registry is started
    // by the time handles are needed.
    GroupOutput() { registry.startHandleRegistry(); }
    DXFHandleRegistry registry;
    DXFOutput output{registry, nullptr, nullptr};
};

// An entity without a type shows up as "?", so it still takes its place in the list and makes a
// comparison fail visibly.
std::vector<std::string> kindsOf(const std::vector<Ref<DXFEntity>>& entities) {
    std::vector<std::string> names;
    for (const Ref<DXFEntity>& entity : entities)
        names.push_back(entity->entityType().value_or("?"));
    return names;
}

// The extent of the points (groups 10 and 20) the entities write, HATCHes left out as they follow their
// outlines. The entities build their pairs for it.
Rect outlineExtent(const std::vector<Ref<DXFEntity>>& entities) {
    // Starting from the infinities lets the first point set all four sides. If no point is found
    // the width and height come out as minus infinity, which fails the callers' size checks
    // instead of passing as an empty rectangle.
    double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (const Ref<DXFEntity>& entity : entities) {
        if (entity->entityType() == "HATCH")
            continue;
        // Emptied first, so that what is measured is just what the next call loads, even if the
        // pairs had been built before.
        entity->linePairsBase().clear();
        entity->loadEntityLinePairs();
        for (const Ref<DXFLinePair>& pair : entity->linePairsBase()) {
            // Text that is not a number parses as 0, which does no harm because the value is used
            // for codes 10 and 20 alone.
            const double value = std::atof(pair->stringLinePair().c_str());
            // Code 10 is a point's x and code 20 its y. A LINE's end point has codes 11 and 21 and
            // would not be counted, and the bulge of an arc segment is not either, so this suits
            // outlines given by their vertices.
            if (pair->codeLinePair() == 10) {
                left = std::min(left, value);
                right = std::max(right, value);
            } else if (pair->codeLinePair() == 20) {
                bottom = std::min(bottom, value);
                top = std::max(top, value);
            }
        }
    }
    return platform::makeRect(left, bottom, right - left, top - bottom);
}

} // namespace

// The tree is outer {first, inner {filled, silent, innermost {deep}}, empty}. Written in that
// order it gives entity 0 for first, 1 and 2 for filled, 3 and 4 for deep; the indexes below
// depend on this.
TEST(DXFGroupOutput, MembersCarryTheReactorsOfEveryEnclosingGroupInnermostFirst) {
    const Ref<VLDLayer> layer = dxfPointLayer();
    const Ref<VLDLine> first = line({0, 0}, {20, 0}, 1);
    const Ref<VLDBezier> filled = filledSquare(30, 2);
    // A line whose second element is a curve writes nothing: it must be listed nowhere.
    const Ref<VLDLine> silent = line({0, 40}, {20, 40}, 3);
    const Ref<platform::BezierPath> bent = platform::BezierPath::path();
    bent->moveTo({0, 40});
    bent->curveTo({20, 40}, {5, 50}, {15, 50});
    silent->setBezPath(bent);
    const Ref<VLDBezier> deep = filledSquare(60, 4);
    const Ref<VLDGroup> innermost = groupOf({deep}, 5);
    const Ref<VLDGroup> inner = groupOf({filled, silent, innermost}, 6);
    const Ref<VLDGroup> empty = groupOf({}, 7);
    const Ref<VLDGroup> outer = groupOf({first, inner, empty}, 8);
    layer->addGraphic(outer);

    GroupOutput out;
    dxfEntitiesWithGraphic(*outer, out.output);
    // A reference into the output, still read after takeGroupObjects has handed over the groups.
    const std::vector<Ref<DXFEntity>>& entities = out.output.entities();
    // Asserted, not just expected, since the checks below index entities 0 to 4 directly.
    ASSERT_EQ(kindsOf(entities),
              (std::vector<std::string>{"LINE", "LWPOLYLINE", "HATCH", "LWPOLYLINE", "HATCH"}))
        << "the LINE, then each filled square's outline and its HATCH";

    const std::vector<Ref<DXFGroupObject>> groups = out.output.takeGroupObjects();
    ASSERT_EQ(groups.size(), 3u) << "the empty group has nothing to group";
    const std::string outerHandle = groupHandle(*groups[0]);
    const std::string innerHandle = groupHandle(*groups[1]);
    const std::string innermostHandle = groupHandle(*groups[2]);
    // A group's handle is registered under its tag text, so the lookup must give the handle its
    // GROUP object carries.
    EXPECT_EQ(outerHandle, out.output.handleTextForTag(outer->graphicTagString())) << "parents first";
    EXPECT_EQ(innermostHandle, out.output.handleTextForTag(innermost->graphicTagString()));

    // Innermost first; the outline's own HATCH reactor comes before any group's.
    const std::vector<std::string> outerOnly{outerHandle};
    const std::vector<std::string> innerPair{innerHandle, outerHandle};
    const std::vector<std::string> all{innermostHandle, innerHandle, outerHandle};
    // The LINE sits directly in outer, so one reactor; filled's HATCH is two groups deep and
    // deep's HATCH three.
    EXPECT_EQ(reactorsOf(*entities[0]), outerOnly);
    EXPECT_EQ(reactorsOf(*entities[2]), innerPair) << "the HATCH as well";
    EXPECT_EQ(reactorsOf(*entities[4]), all);
    const std::vector<std::string> outline = reactorsOf(*entities[3]);
    // One reactor for its HATCH and three for the enclosing groups.
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_EQ(outline[0], handleOf(*entities[4])) << "the outline's HATCH";
    EXPECT_EQ(std::vector<std::string>(outline.begin() + 1, outline.end()), all);

    // Each GROUP lists one handle per entity its members wrote, nested groups' and HATCHes included.
    std::vector<std::string> handles;
    for (const Ref<DXFEntity>& entity : entities)
        handles.push_back(handleOf(*entity));
    // Outer lists all five handles. Inner lacks the LINE and lists entities 1 to 4, and innermost
    // lists just deep's outline and HATCH, entities 3 and 4.
    EXPECT_EQ(membersOf(*groups[0]), handles);
    EXPECT_EQ(membersOf(*groups[1]), std::vector<std::string>(handles.begin() + 1, handles.end()));
    EXPECT_EQ(membersOf(*groups[2]), std::vector<std::string>(handles.begin() + 3, handles.end()));
    // A set drops repeats, so equal sizes mean that no two entities share a handle.
    EXPECT_EQ(std::set<std::string>(handles.begin(), handles.end()).size(), handles.size());
    EXPECT_EQ(groups[0]->nameDXFObject(), "*_" + outerHandle);
}

// How many entities a head takes is left open, so the test pins the first and last entities to the
// two lines and treats what lies between as the head.
TEST(DXFGroupOutput, AMembersArrowheadsFollowItWithTheReactorAndItsAnnotationIsNotWritten) {
    const Ref<VLDLayer> layer = dxfPointLayer();
    const Ref<VLDLine> arrowed = line({0, 0}, {50, 0}, 1);
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowAtFrontEnd(true);
    arrowed->setArrow(VLDArrow::withArrow(*arrow));
    // An annotation in use: only a layer's own graphics write theirs.
    const Ref<VLDAnnotation> note = VLDAnnotation::initDefaultDefault();
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", 12));
    note->setAnnotateText(platform::make<platform::AttributedString>("Note", attributes));
    note->setAnnotationShow(VLDAnnotation::kShowShow);
    arrowed->setAnnotation(note);
    // Without an annotation in use, finding no MTEXT below would prove nothing.
    ASSERT_TRUE(note->annotationInUse());
    const Ref<VLDLine> plain = line({0, 20}, {50, 20}, 2);
    const Ref<VLDGroup> group = groupOf({arrowed, plain}, 3);
    layer->addGraphic(group);

    GroupOutput out;
    dxfEntitiesWithGraphic(*group, out.output);
    const std::vector<Ref<DXFEntity>>& entities = out.output.entities();
    // The line, at least one entity of its head, and the plain line: nothing of the annotation.
    ASSERT_GE(entities.size(), 3u);
    const std::string handle = out.output.handleTextForTag(group->graphicTagString());
    // A head's outline also names the HATCH that fills it.
    for (const Ref<DXFEntity>& entity : entities) {
        const std::vector<std::string> reactors = reactorsOf(*entity);
        // Counted rather than compared as a list, because a head's outline may carry a HATCH
        // reactor too. Exactly 1 also rules out the group being named twice.
        EXPECT_EQ(std::count(reactors.begin(), reactors.end(), handle), 1);
    }
    EXPECT_EQ(handleOf(*entities[0]), out.output.handleTextForTag(arrowed->graphicTagString()));
    EXPECT_EQ(handleOf(*entities.back()), out.output.handleTextForTag(plain->graphicTagString()))
        << "the heads right after their member";
    // Skips the first and last entities, already identified as the lines. With five entities it
    // checks 1, 2 and 3. Writing i + 1 < size avoids subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < entities.size(); ++i)
        EXPECT_NE(entities[i]->entityType(), std::optional<std::string>("MTEXT"));
    // The GROUP lists the head's entities along with the two lines.
    EXPECT_EQ(out.output.takeGroupObjects().front()->gTagsForExport().size(), entities.size());
}

// A writer that called itself for each level could exhaust the stack here. The single LINE at the
// bottom must still gather a reactor from all 10000 groups.
TEST(DXFGroupOutput, AGroupNestedTenThousandDeepIsWrittenWithoutRecursion) {
    const Ref<VLDLayer> layer = dxfPointLayer();
    constexpr std::uint32_t kDepth = 10000;
    // Built from the outside in: a group takes its member while that member is still empty.
    Ref<VLDGraphic> nested = groupOf({}, 2);
    // A plain pointer to the group currently at the bottom; ownership runs down the chain from
    // nested.
    VLDGroup* innermost = static_cast<VLDGroup*>(nested.get());
    for (std::uint32_t depth = 1; depth < kDepth; ++depth) {
        // The outermost group has tag 2 and this loop gives 3 to 10001, making 10000 groups in
        // all; tag 1 is left for the line.
        const Ref<VLDGroup> next = groupOf({}, 2 + depth);
        innermost->groupAddGraphic(next);
        innermost = next.get();
    }
    innermost->groupAddGraphic(line({0, 0}, {10, 10}, 1));
    GroupOutput out;
    dxfEntitiesWithGraphic(*nested, out.output);
    ASSERT_EQ(out.output.entities().size(), 1u);
    EXPECT_EQ(out.output.entities().front()->reactorHandles().size(), kDepth);
    const std::vector<Ref<DXFGroupObject>> groups = out.output.takeGroupObjects();
    ASSERT_EQ(groups.size(), kDepth);
    EXPECT_EQ(groupHandle(*groups.front()), out.output.handleTextForTag(nested->graphicTagString()))
        << "the outermost group first";
    // Reactors run from the innermost group outwards while GROUP objects run from the outermost
    // inwards, so the last reactor matches the first object.
    EXPECT_EQ(groupHandle(*groups.front()),
              out.output.entities().front()->reactorHandles().back()->stringLinePair());
    // Taken apart from the top, so that releasing the chain does not recurse either.
    while (auto* group = dynamic_cast<VLDGroup*>(nested.get())) {
        // The member needs its own reference before it is removed, or it could be released with
        // its whole chain. Assigning it to nested then drops an outer group that is already empty.
        // The loop ends when nested is the line, for which the cast gives null.
        const Ref<VLDGraphic> member = group->groupArray().front();
        group->groupRemoveGraphicAtIndex(0);
        nested = member;
    }
}

namespace {

Ref<VLDTextArea> words(const char* text, const Rect& box) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", 20));
    attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
    // Stroked glyphs, so that their outlines are written beside their fills.
    attributes.set(platform::kStrokeWidthAttributeName, -3.0);
    attributes.set(platform::kStrokeColorAttributeName, platform::Color::gray());
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setVLDContents(platform::make<platform::AttributedString>(text, attributes));
    area->setHiddenBounds(box);
    area->makeBoundsValid();
    // Set directly instead of through tagged, so that the test can later compare the tag text with
    // a literal.
    area->setGraphicTag(0x77);
    area->setGraphicTagString("00000077");
    return area;
}

} // namespace

TEST(DXFGroupOutput, AFreeTransformGroupWritesItsConvertedMemberTransformed) {
    const Ref<VLDLayer> layer = dxfPointLayer();
    const Ref<VLDTextArea> text = words("Wide words", platform::makeRect(100, 100, 200, 30));
    const Ref<VLDFreeTransformInteractive> group = tagged(platform::make<VLDFreeTransformInteractive>(), 9);
    group->groupAddGraphic(text);
    layer->addGraphic(group);
    GroupOutput plainOut;
    const Ref<VLDGroup> reference = groupOf({}, 10);
    // The same text drawn as paths without the turn, for its extent.
    for (const Ref<VLDGraphic>& glyphs : text->convertForFreeTransform())
        reference->groupAddGraphic(glyphs);
    layer->addGraphic(reference);
    dxfEntitiesWithGraphic(*reference, plainOut.output);
    const Rect flat = outlineExtent(plainOut.output.entities());
    // The quarter turn is recognised by width and height changing places, which a nearly square
    // extent would not show.
    ASSERT_GT(flat.size.width, 2 * flat.size.height) << "a line of text is wide";

    group->setRotationRadians(kQuarterTurn);
    GroupOutput out;
    dxfEntitiesWithGraphic(*group, out.output);
    const std::vector<Ref<DXFEntity>>& entities = out.output.entities();
    ASSERT_FALSE(entities.empty());
    const std::vector<std::string> kinds = kindsOf(entities);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "MTEXT"), 0) << "the text is written as its outlines";
    const Rect turned = outlineExtent(entities);
    EXPECT_NEAR(turned.size.width, flat.size.height, 0.5) << "turned a quarter";
    EXPECT_NEAR(turned.size.height, flat.size.width, 0.5);
    // Fresh handles, none of them the text's; neither the group nor the text changed.
    std::set<std::string> handles;
    // Insertion reports false for a handle already seen, so a repeated one fails here.
    for (const Ref<DXFEntity>& entity : entities) {
        EXPECT_TRUE(handles.insert(handleOf(*entity)).second);
        for (const Ref<DXFHandleLinePair>& reactor : entity->reactorHandles())
            EXPECT_NE(reactor->stringLinePair(), out.output.handleTextForTag(group->graphicTagString()))
                << "no reactor of the transform group";
    }
    // An empty lookup means the text's own tag was given no handle: the entities come from
    // converted copies.
    EXPECT_TRUE(out.output.handleTextForTag(text->graphicTagString()).empty());
    EXPECT_EQ(text->graphicTagString(), "00000077");
    // The text still belongs to the group's layer, so converting it for the export did not detach
    // it.
    EXPECT_EQ(text->graphicLayer(), group->graphicLayer());
    EXPECT_NEAR(group->rotationDegrees(), 90, 1e-9);

    // With two members the group shows no single member: nothing is written.
    group->groupAddGraphic(line({0, 0}, {10, 0}, 11));
    // A fresh output, so that the entities of the earlier export cannot hide an unexpected one.
    // Neither the text nor the added line may appear.
    GroupOutput twoOut;
    dxfEntitiesWithGraphic(*group, twoOut.output);
    EXPECT_TRUE(twoOut.output.entities().empty());
}

TEST(DXFGroupOutput, APivotGroupWritesItsMemberTurnedAboutThePivot) {
    const Ref<VLDLayer> layer = dxfPointLayer();
    const Ref<VLDRectangle> member = tagged(platform::make<VLDRectangle>(), 1);
    member->bezCreateWithRect(platform::makeRect(0, 0, 100, 50));
    const Ref<VLDPivotInteractive> group = tagged(platform::make<VLDPivotInteractive>(), 2);
    group->groupAddGraphic(member);
    layer->addGraphic(group);
    // The angle is set before the pivot moves, so that moving it has a turned shape to hold in
    // place.
    group->setPivotAngle(kQuarterTurn);
    // The pivot moves to the top left corner; the turned shape stays where it is shown.
    group->applyPivotRef({0, 0});
    // These three are taken before the export and compared after it, to show that writing leaves
    // the group and its member as they were.
    const Rect shown = group->hiddenBounds();
    const platform::AffineTransformStruct before = group->pivotRotation().transformStruct();
    const Rect memberBefore = member->hiddenBounds();

    GroupOutput out;
    dxfEntitiesWithGraphic(*group, out.output);
    ASSERT_EQ(kindsOf(out.output.entities()), std::vector<std::string>{"LWPOLYLINE"});
    const Rect written = outlineExtent(out.output.entities());
    // DXF's y grows up: the canvas rectangle comes out mirrored in y.
    EXPECT_NEAR(written.origin.x, shown.origin.x, 1e-6);
    EXPECT_NEAR(written.size.width, 50, 1e-6) << "turned a quarter";
    EXPECT_NEAR(written.size.height, 100, 1e-6);
    // The lowest edge in DXF is the canvas's largest y, negated. A shape shown from y = -25 to 75,
    // for instance, is written from -75 to 25, so its origin is -75.
    EXPECT_NEAR(written.origin.y, -(shown.origin.y + shown.size.height), 1e-6);
    const platform::AffineTransformStruct after = group->pivotRotation().transformStruct();
    // Compared exactly, without slack: a transform undone and applied again could differ by
    // rounding, and the export must not leave even that.
    EXPECT_EQ(after.m11, before.m11);
    EXPECT_EQ(after.m12, before.m12);
    EXPECT_EQ(after.tX, before.tX);
    EXPECT_EQ(after.tY, before.tY);
    EXPECT_EQ(member->hiddenBounds(), memberBefore) << "the member itself is not turned";
}
