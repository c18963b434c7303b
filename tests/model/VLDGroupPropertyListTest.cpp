/*
 * Writes groups to property lists, reads them back and checks what survives, what the reduced form
 * leaves out and how odd input is read. The lists come from a VLDGroup or are built by hand, and
 * readGroup() turns them into a group through the class registry, which must know the member
 * classes first. The form written depends on a shared reverse-compatible setting, which
 * GroupWriterFormScope changes for one block. StoredTextArea is a member that stores its shape as
 * a tag string, which makes the order of members in the list matter.
 */
#include "model/ShapeGraphic.h"
#include "model/VLDGroup.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveClassRegistry.h"

#include "GroupFakes.h"

#include <gtest/gtest.h>

#include <string>

using platform::PlistValue;
using platform::Ref;

namespace {

// A text area that names the shape it lives in under a key of its own.
class StoredTextArea : public ShapeGraphic {
public:
    static constexpr std::string_view kClassName = "TestStoredTextArea";
    std::string_view className() const override { return kClassName; }
    bool isTextArea() const override { return true; }
    PlistValue propertyListRepresentation() const override {
        // Adds the shape's tag to VLDGraphic's own list. No pointer is stored or restored, so a
        // text that was read stays unconnected until the reading group registers it with a member
        // of that tag.
        PlistValue list = VLDGraphic::propertyListRepresentation();
        list.mutableDictionary()->set("Container", PlistValue::string(containerTagString));
        return list;
    }
    void loadPropertyListRepresentation(const PlistValue& list) override {
        VLDGraphic::loadPropertyListRepresentation(list);
        containerTagString = std::string(list["Container"].stringValue());
    }
};

void registerGroupTestClasses() {
    // The static local runs the lambda on the first call and skips it later, so repeated reads
    // register nothing twice. Both results are taken before the &&, so a failed first registration
    // would not stop the second.
    static const bool registered = [] {
        const bool shapes = VLDArchiveClassRegistry::registerGraphicClass(
            ShapeGraphic::kClassName, [] { return platform::make<ShapeGraphic>(); });
        const bool texts = VLDArchiveClassRegistry::registerGraphicClass(
            StoredTextArea::kClassName, [] { return platform::make<StoredTextArea>(); });
        return shapes && texts;
    }();
    (void)registered;
}

struct GroupWriterFormScope {
    explicit GroupWriterFormScope(std::int32_t setting) { setReverseCompatible(setting); }
    // Puts back the default and not the setting found on entry, so an inner scope would end an
    // outer one's setting too.
    ~GroupWriterFormScope() { setReverseCompatible(kReverseCompatibleDefault); }
};

Ref<VLDGroup> readGroup(const PlistValue& list) {
    // Comes before the read because the reader picks the class to build by its name in the list;
    // an unregistered member would come back as a placeholder.
    registerGroupTestClasses();
    return platform::refCast<VLDGroup>(VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
}

TEST(VLDGroupPropertyList, NestedGroupsRoundTrip) {
    const Ref<VLDGroup> inner = platform::make<VLDGroup>();
    inner->groupAddGraphic(taggedShape(platform::makeRect(0, 0, 5, 5), "L"));
    inner->setGroupEdit(kGroupEditSolid);
    const Ref<VLDGroup> outer = platform::make<VLDGroup>();
    outer->groupAddGraphics({taggedShape(platform::makeRect(10, 0, 5, 5), "M"), inner});
    outer->setGroupEdit(kGroupEditRigid);
    outer->setGraphicTagString("G");

    const PlistValue list = outer->propertyListRepresentation();
    EXPECT_EQ(list["GroupEdit"].stringValue(), "Rigid");
    ASSERT_EQ(list["GroupGraphics"].asArray()->size(), 2u);

    const Ref<VLDGroup> back = readGroup(list);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->graphicTagString(), "G");
    EXPECT_EQ(back->groupEdit(), kGroupEditRigid);
    // The list stores the group's own mode. The mode in effect is worked out later, so a group
    // fresh from a list reports Unknown for it.
    EXPECT_EQ(back->groupEditInEffect(), kGroupEditUnknown);
    ASSERT_EQ(back->groupArray().size(), 2u);
    EXPECT_EQ(back->groupArray()[0]->graphicTagString(), "M");
    const auto* nested = dynamic_cast<VLDGroup*>(back->groupArray()[1].get());
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->groupEdit(), kGroupEditSolid);
    EXPECT_EQ(nested->groupArray()[0]->graphicTagString(), "L");
}

TEST(VLDGroupPropertyList, EditModeKeyInBothForms) {
    // Fixed is what a missing key reads as, which lets the reduced form drop it without loss,
    // while Free must be written even there. Unknown has no name to write, so it too leaves no key
    // and comes back as Fixed: that mode does not survive a round trip.
    struct Case {
        const char* name;
        std::int32_t setting;
        std::int32_t mode;
        const char* written; // null: no key
        std::int32_t readBack;
    };
    const Case cases[] = {
        {"normal Fixed", kReverseCompatibleDefault, kGroupEditFixed, "Fixed", kGroupEditFixed},
        {"reduced Fixed", kReverseCompatibleMobileFriendly, kGroupEditFixed, nullptr, kGroupEditFixed},
        {"reduced Free", kReverseCompatibleMobileFriendly, kGroupEditFree, "Free", kGroupEditFree},
        {"mode without a name", kReverseCompatibleDefault, kGroupEditUnknown, nullptr, kGroupEditFixed},
    };
    for (const Case& c : cases) {
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->setGroupEdit(c.mode);
        PlistValue list;
        {
            // The inner block ends the scope before the list is read, so the setting affects the
            // writing and the read runs under the default.
            GroupWriterFormScope scope(c.setting);
            list = group->propertyListRepresentation();
        }
        if (c.written)
            EXPECT_EQ(list["GroupEdit"].stringValue(), c.written) << c.name;
        else
            EXPECT_TRUE(list["GroupEdit"].isNull()) << c.name;
        ASSERT_TRUE(list["GroupGraphics"].isArray()) << c.name;
        EXPECT_TRUE(list["GroupGraphics"].asArray()->empty()) << c.name;
        EXPECT_EQ(readGroup(list)->groupEdit(), c.readBack) << c.name;
    }
}

TEST(VLDGroupPropertyList, ReducedFormCarriesNoStyleOfTheGroup) {
    const Ref<ShapeGraphic> styled = taggedShape(platform::makeRect(0, 0, 5, 5), "S");
    // A member that accepts styles gives the group one to report, so the normal form has a
    // GraphicStyle for the reduced form to drop.
    styled->styles = true;
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphic(styled);
    EXPECT_FALSE(group->propertyListRepresentation()["GraphicStyle"].isNull());
    GroupWriterFormScope scope(kReverseCompatibleMobileFriendly);
    const PlistValue reduced = group->propertyListRepresentation();
    EXPECT_TRUE(reduced["GraphicStyle"].isNull());
    EXPECT_EQ(reduced["Class"].stringValue(), "VLDGroup");
    EXPECT_FALSE(reduced["Bounds"].isNull());
}

TEST(VLDGroupPropertyList, UnknownModeNamesAndMissingKeys) {
    // Passing {} makes a null PlistValue, which leaves GroupEdit out; anything else is stored as
    // given, even a value of the wrong type.
    const auto dictionary = [](PlistValue mode) {
        platform::PlistDictionary list{{"Class", PlistValue::string("VLDGroup")}};
        if (!mode.isNull())
            list.set("GroupEdit", std::move(mode));
        return PlistValue::dictionary(std::move(list));
    };
    EXPECT_EQ(readGroup(dictionary({}))->groupEdit(), kGroupEditFixed) << "absent is Fixed, not Free";
    // A string that names no mode gives Unknown, while a value that is not a string counts as
    // absent and gives Fixed.
    EXPECT_EQ(readGroup(dictionary(PlistValue::string("Wobbly")))->groupEdit(), kGroupEditUnknown);
    EXPECT_EQ(readGroup(dictionary(PlistValue::integer(3)))->groupEdit(), kGroupEditFixed);
    EXPECT_TRUE(readGroup(dictionary({}))->groupArray().empty());

    // Members that are not dictionaries are skipped; unknown classes stay as placeholders.
    platform::PlistDictionary list{{"Class", PlistValue::string("VLDGroup")}};
    list.set("GroupGraphics",
             PlistValue::array({PlistValue::string("junk"),
                                PlistValue::dictionary({{"Class", PlistValue::string("NoSuchClass")}})}));
    const Ref<VLDGroup> group = readGroup(PlistValue::dictionary(std::move(list)));
    ASSERT_EQ(group->groupArray().size(), 1u);
    EXPECT_EQ(group->groupArray()[0]->className(), "VLDUnknownGraphic");
}

TEST(VLDGroupPropertyList, TextReadAfterItsShapeIsRegisteredWithIt) {
    const Ref<StoredTextArea> text = platform::make<StoredTextArea>();
    text->setGraphicTagString("T");
    text->containerTagString = "S";
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({taggedShape(platform::makeRect(0, 0, 5, 5), "S"), text});

    const Ref<VLDGroup> back = readGroup(group->propertyListRepresentation());
    ASSERT_EQ(back->groupArray().size(), 2u);
    // The shape at index 0 was already in the group when the text with Container S was read, so
    // the text's tag T could be registered with it.
    EXPECT_EQ(back->groupArray()[0]->connectedGraphicTagStrings(), (std::vector<std::string>{"T"}));

    // Written before its shape, the text is added unregistered.
    const Ref<VLDGroup> reversed = platform::make<VLDGroup>();
    reversed->groupAddGraphics({text, taggedShape(platform::makeRect(0, 0, 5, 5), "S")});
    const Ref<VLDGroup> backReversed = readGroup(reversed->propertyListRepresentation());
    EXPECT_TRUE(backReversed->groupArray()[1]->connectedGraphicTagStrings().empty());
}

TEST(VLDGroupPropertyList, OverlayPropertiesNeedsASingleMember) {
    const Ref<ShapeGraphic> a = shapeGraphic(platform::makeRect(0, 0, 5, 5));
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    // With a second member in the group, the overlay leaves a untouched and there are no natural
    // properties to report.
    group->groupAddGraphics({a, shapeGraphic(platform::makeRect(0, 0, 5, 5))});
    group->overlayProperties(PlistValue::dictionary());
    EXPECT_EQ(a->changes, 0);
    EXPECT_TRUE(group->naturalProperties().isNull());
}

} // namespace
