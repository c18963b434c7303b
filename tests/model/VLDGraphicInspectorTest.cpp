/*
 * Checks what a graphic reports about itself and how it is prepared for libraries and SVG:
 * property strings and their placeholders, a group's child list and tag path, record drawing,
 * library conversion and backing. The tests build shapes and nested groups in memory, without
 * giving them a document. A group answers through its members, so the group tests compare
 * addresses to show which member was handed out, replaced or left as it was. The backing test is
 * one sequence, in which a step starts from the state the last one left.
 */
#include "GroupFakes.h"
#include "model/ShapeGraphic.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "model/VLDGroup.h"

#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

Ref<VLDGroup> groupOf(const std::vector<Ref<VLDGraphic>>& members, const std::string& tag) {
    Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGroupArray(members);
    group->setGraphicTagString(tag);
    return group;
}

// A missing key and a value that is not a string give the same marker, so a failed lookup shows up
// as a readable mismatch instead of a null dereference.
std::string stringOf(const platform::PlistDictionary& properties, std::string_view key) {
    const platform::PlistValue* value = properties.find(std::string(key));
    return value && value->asString() ? *value->asString() : std::string("<missing>");
}

// A graphic that asks to be stored converted in libraries.
class ConvertingShape : public ShapeGraphic {
public:
    bool requiresLibraryConversion() const override { return true; }
    // Hands out the given object itself, so a test can find it again in the converted group by its
    // address.
    Ref<VLDGraphic> convertForLibrary() const override { return replacement; }
    Ref<VLDGraphic> replacement;
};

} // namespace

TEST(VLDGraphicInspector, PlaceholdersForMissingNameTagAndCentre) {
    const Ref<ShapeGraphic> graphic = shapeGraphic({{0, 0}, {10, 10}});
    const platform::PlistDictionary properties = graphic->gProperties();
    // The dictionary and the lookup by key use different placeholders: an unnamed graphic is
    // "Enter Name" in one and "Name Here" in the other, and a missing tag is "-----" in one and no
    // value in the other.
    EXPECT_EQ(stringOf(properties, "VLD_GName"), "Enter Name");
    EXPECT_EQ(stringOf(properties, "VLD_GTag"), "-----");
    EXPECT_EQ(stringOf(properties, "VLD_GType"), "Graphic");
    EXPECT_EQ(stringOf(properties, "GProperty_1"), " -- ");
    EXPECT_EQ(graphic->gPropertyForKey("VLD_GName"), "Name Here");
    EXPECT_EQ(graphic->gPropertyForKey("VLD_GTag"), std::nullopt);
    EXPECT_EQ(graphic->gPropertyForKey("gDrawGraphic"), "Graphic");
    EXPECT_EQ(graphic->gPropertyForKey("Other"), std::nullopt);

    graphic->setGraphicTagString("0A000000");
    EXPECT_TRUE(graphic->changeName("Door", nullptr));
    EXPECT_EQ(graphic->gPropertyForKey("VLD_GName"), "Door");
    EXPECT_EQ(graphic->gPropertyForKey("VLD_GTag"), "0A000000");
    EXPECT_GE(graphic->changes, 1);
    graphic->changeName(std::nullopt, nullptr);
    EXPECT_EQ(graphic->gPropertyForKey("VLD_GName"), "Name Here");
}

TEST(VLDGraphicInspector, GroupListsMembersFrontToBack) {
    const std::vector<Ref<VLDGraphic>> members{taggedShape({{0, 0}, {1, 1}}, "M0"),
                                               taggedShape({{0, 0}, {1, 1}}, "M1"),
                                               taggedShape({{0, 0}, {1, 1}}, "M2")};
    const Ref<VLDGroup> group = groupOf(members, "G");
    EXPECT_TRUE(group->gPropertyIsExpandable());
    EXPECT_EQ(group->gPropertyChildrenCount(), 3u);
    EXPECT_EQ(group->gPropertyForKey("GProperty_1"), "Graphics: 3");
    EXPECT_EQ(group->gPropertyForKey("VLD_GType"), VLDGroup::typeNameForMenu());
    // The member array runs back to front and the children front to back: child 0 is members[2],
    // "M2". An index past the end gives a null reference, not an error.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(group->gPropertyChildAtIndex(i).get(), members[2 - i].get()) << i;
    EXPECT_FALSE(group->gPropertyChildAtIndex(3));
}

TEST(VLDGraphicInspector, TagTreeRunsFromTheOutermostGroupDown) {
    const Ref<ShapeGraphic> leaf = taggedShape({{0, 0}, {1, 1}}, "LEAF");
    const Ref<VLDGroup> inner = groupOf({taggedShape({{0, 0}, {1, 1}}, "OTHER"), leaf}, "INNER");
    const Ref<VLDGroup> outer = groupOf({taggedShape({{0, 0}, {1, 1}}, "FIRST"), inner}, "OUTER");
    std::vector<std::string> tree{"before"};
    EXPECT_TRUE(outer->buildItemTagTree(&tree, "LEAF"));
    EXPECT_EQ(tree, (std::vector<std::string>{"before", "OUTER", "INNER", "LEAF"}));
    tree.clear();
    // A group can be the target too: the path ends at its own tag and does not go on to its
    // members.
    EXPECT_TRUE(outer->buildItemTagTree(&tree, "INNER"));
    EXPECT_EQ(tree, (std::vector<std::string>{"OUTER", "INNER"}));
    tree.clear();
    // Groups searched in vain leave no tag behind in the list.
    EXPECT_FALSE(outer->buildItemTagTree(&tree, "NOWHERE"));
    EXPECT_TRUE(tree.empty());
}

TEST(VLDGraphicInspector, RecordsOfGraphicsWithoutExtentDrawNothing) {
    // The width is zero and the line is switched off below, so neither a fill nor a stroke has
    // anything to show.
    const Ref<ShapeGraphic> flat = shapeGraphic({{0, 0}, {0, 20}});
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*flat->graphicStyle());
    style->setDrawsLine(false);
    flat->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    flat->drawGRecordInRect(*context, {{0, 0}, {32, 32}});
    flat->drawLibRecordInRect(*context, {{0, 0}, {32, 32}});
    // Each logged call becomes a failure of its own that shows what was drawn.
    for (const std::string& entry : context->log())
        ADD_FAILURE() << entry;
}

TEST(VLDGraphicInspector, LibraryConversionReplacesConvertingMembersInACopy) {
    const Ref<ConvertingShape> converting = platform::make<ConvertingShape>();
    converting->shape = {{0, 0}, {5, 5}};
    converting->replacement = taggedShape({{0, 0}, {5, 5}}, "REPLACEMENT");
    const Ref<ShapeGraphic> plain = taggedShape({{0, 0}, {5, 5}}, "PLAIN");
    // An empty group has nothing to convert; one converting member is enough to make the whole
    // group need it.
    EXPECT_FALSE(groupOf({}, "E")->requiresLibraryConversion());
    EXPECT_FALSE(groupOf({plain}, "P")->requiresLibraryConversion());

    const Ref<VLDGroup> group = groupOf({plain, converting}, "G");
    ASSERT_TRUE(group->requiresLibraryConversion());
    const Ref<VLDGraphic> converted = group->convertForLibrary();
    const auto* copy = dynamic_cast<const VLDGroup*>(converted.get());
    // The pointer only borrows from converted, which has to stay alive for the checks below.
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, group.get());
    ASSERT_EQ(copy->groupArray().size(), 2u);
    EXPECT_EQ(copy->groupArray()[1].get(), converting->replacement.get());
    EXPECT_EQ(group->groupArray()[1].get(), converting.get()) << "the group itself is left as it was";
}

TEST(VLDGraphicInspector, BackingFollowsTheGradientOrTheFill) {
    const Ref<ShapeGraphic> graphic = shapeGraphic({{0, 0}, {100, 100}});
    graphic->patterns = true;
    graphic->gradients = true;
    Ref<VLDMutablePattern> pattern = VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    pattern->setPatternOverlay(true);
    graphic->setGraphicPattern(VLDPattern::withPattern(*pattern));
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
    style->setDrawsFill(true);
    style->setDrawsLine(true);
    graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    EXPECT_TRUE(graphic->svgNeedsBacking()) << "a filling style backs the pattern";

    // A conical gradient has no gradient element: the gradient decides, and there is no backing.
    graphic->setGradientFill(VLDGradientFill::withGradientFill(*VLDMutableGradientFill::withGradientFill(
        *VLDGradientFill::sharedDefaultDefault(), kGradientConical)));
    // The style still fills, which was enough before; with a gradient on, the fill no longer
    // settles the answer.
    EXPECT_FALSE(graphic->svgNeedsBacking());
    graphic->setGradientFill(VLDGradientFill::withGradientFill(
        *VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), kGradientShade)));
    EXPECT_TRUE(graphic->svgNeedsBacking());
    std::vector<Ref<VLDGraphic>> needing;
    graphic->svgFlatLoadGraphicsThatNeedBacking(&needing);
    EXPECT_EQ(needing.size(), 1u);

    const Ref<const VLDGraphicStyle> kept = graphic->graphicStyle();
    std::vector<Ref<const VLDAttributeValue>> saved;
    // Saves two values and turns the line off. The style was set to draw its line earlier in the
    // test so that this change is visible.
    graphic->prepareForSVGBackingCall(&saved);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_FALSE(graphic->graphicStyle()->drawsLine());
    graphic->restoreFromSVGBackingCall({saved[0]});
    EXPECT_FALSE(graphic->graphicStyle()->drawsLine()) << "a list of one value changes nothing";
    // Restoring takes the full saved list and puts the same style object back, not an equal copy.
    graphic->restoreFromSVGBackingCall(saved);
    EXPECT_EQ(graphic->graphicStyle().get(), kept.get());
}
