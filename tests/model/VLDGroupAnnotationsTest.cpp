// What a group answers for its members' annotations and for the link knobs of its text members.
#include "model/ShapeGraphic.h"
#include "model/VLDGroup.h"

#include "annotations/VLDAnnotation.h"
#include "model/VLDGroupEdit.h"

#include "platform/AttributedString.h"

#include "TextFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Ref;

namespace {

// A path graphic with an annotation along it, as the group sees one.
class AnnotatedGraphic : public ShapeGraphic {
public:
    // Hands out a borrowed pointer while the Ref member keeps the ownership. It is null until an
    // annotation is assigned, which is the state the graphic named none stays in below.
    VLDGraphicAnnotation* graphicAnnotation() const override { return annotation.get(); }
    Ref<VLDAnnotation> annotation;
};

Ref<AnnotatedGraphic> annotated(const std::string& text, std::int32_t show) {
    const Ref<AnnotatedGraphic> graphic = platform::make<AnnotatedGraphic>();
    graphic->annotation = platform::make<VLDAnnotation>();
    graphic->annotation->setAnnotateText(platform::make<platform::AttributedString>(std::string_view(text)));
    graphic->annotation->setAnnotationShow(show);
    return graphic;
}

// A text area whose knobs 13 and 14 start links, 14 only while nothing flows out; it notes the knobs it is
// asked about.
class LinkingText : public FakeTextArea {
public:
    // Sets how many knob numbers the group reserves for this member, so with 16 here the next
    // member's range begins 16 further on.
    std::int64_t maxKnobIndex() const override { return kKnobs; }
    bool isLinkKnob(std::int64_t knob) const override {
        // The question is noted before it is answered, so a knob answered with false still leaves
        // a trace. The list is mutable because both questions are const.
        asked.push_back(knob);
        return knob == 13 || knob == 14;
    }
    bool textLinkAllowedToKnob(std::int64_t knob) const override {
        asked.push_back(knob);
        return knob == 14;
    }
    static constexpr std::int64_t kKnobs = 16;
    mutable std::vector<std::int64_t> asked;
};

} // namespace

TEST(VLDGroupAnnotations, TheAnnotationListHoldsMembersWhoseAnnotationIsInUse) {
    const Ref<AnnotatedGraphic> shown = annotated("Label", VLDAnnotation::kShowShow);
    const Ref<AnnotatedGraphic> hidden = annotated("Label", VLDAnnotation::kShowHide);
    const Ref<AnnotatedGraphic> empty = annotated("", VLDAnnotation::kShowShow);
    const Ref<AnnotatedGraphic> nested = annotated("Inner", VLDAnnotation::kShowShow);
    const Ref<AnnotatedGraphic> none = platform::make<AnnotatedGraphic>();
    // Three graphics drop out for three different reasons: hidden through its show setting, empty
    // through its text, none through having no annotation. The nested group puts a rejected member
    // ahead of an accepted one, so the expansion has to filter inside nested groups too.
    const Ref<VLDGroup> group = textGroup({hidden, shown, textGroup({empty, nested}), none});

    const std::vector<Ref<VLDGraphic>> listed = group->expandedAnnotationGraphics();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].get(), shown.get());
    EXPECT_EQ(listed[1].get(), nested.get()) << "plain groups are expanded in member order";
}

TEST(VLDGroupAnnotations, LinkKnobQuestionsGoToTheMemberThatOwnsTheKnob) {
    const Ref<LinkingText> first = platform::make<LinkingText>();
    const Ref<LinkingText> second = platform::make<LinkingText>();
    const Ref<VLDGroup> group = textGroup({first, second});
    // Member knobs start at 10; the second member's start at 10 + 16.
    constexpr std::int64_t b0 = VLDGroup::kFirstMemberKnob;
    constexpr std::int64_t b1 = b0 + LinkingText::kKnobs;
    struct Case {
        const char* name;
        std::int64_t knob;
        bool isLink;
        bool allowed;
        const LinkingText* asked;
        std::int64_t local;
    };
    // With b0 = 10 and b1 = 26, knob 23 is the first member's 13 and knob 40 the second's 14. Knob
    // 26 could be read as the first member's 16 or the second's 0, and the second wins. Knob 42 is
    // 26 + 16, with no further member to take it.
    const Case cases[] = {
        {"first member's knob 13", b0 + 13, true, false, first.get(), 13},
        {"the last number of a range is the next member's", b1, false, false, second.get(), 0},
        {"second member's knob 14", b1 + 14, true, true, second.get(), 14},
        {"a group knob is no member's", 3, false, false, nullptr, 0},
        {"the last member's last number counts for none", b1 + LinkingText::kKnobs, false, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The lists grow with each question, so they are emptied before the next case is compared.
        first->asked.clear();
        second->asked.clear();
        EXPECT_EQ(group->isLinkKnob(c.knob), c.isLink) << c.name;
        EXPECT_EQ(group->textLinkAllowedToKnob(c.knob), c.allowed) << c.name;
        for (const LinkingText* member : {first.get(), second.get()}) {
            // The owner is asked once per group question, hence its local number twice. The other
            // member, or both when asked is null, must not have been asked at all.
            const std::vector<std::int64_t> expected =
                member == c.asked ? std::vector<std::int64_t>{c.local, c.local} : std::vector<std::int64_t>{};
            EXPECT_EQ(member->asked, expected) << c.name;
        }
    }

    // Only in the modes that reach members, and only while the group allows links.
    group->assignGroupEdit(kGroupEditFixed);
    EXPECT_FALSE(group->isLinkKnob(b0 + 13));
    // Getting true again here shows that the false further down comes from the link setting and
    // not from the edit mode.
    group->assignGroupEdit(kGroupEditRigid);
    EXPECT_TRUE(group->isLinkKnob(b0 + 13));
    group->linkTargets().setAllowTextLink(false);
    EXPECT_FALSE(group->isLinkKnob(b0 + 13));

    // A member that takes no links is not asked.
    const Ref<LinkingText> refusing = platform::make<LinkingText>();
    refusing->textArea = false;
    const Ref<VLDGroup> mixed = textGroup({refusing, platform::make<LinkingText>()});
    // Knob 23 falls on the refusing member's 13, for which its own isLinkKnob would answer true.
    // The false therefore has to come from the group, before it asks.
    EXPECT_FALSE(mixed->isLinkKnob(b0 + 13));
    EXPECT_TRUE(refusing->asked.empty());
}
