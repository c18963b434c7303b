/*
 * Checks paragraph settings as they pass through the stored form, platform paragraph styles, the
 * archive store and the user defaults. Most tests start from initDefaultDefault and change a few
 * values, so that a failure points at those values. The same match tolerance decides whether two
 * paragraphs are equal and whether the archive store shares one entry between them. The defaults
 * test changes process-wide state and has to reload the default slot after each change.
 */
#include "attributes/VLDParagraph.h"

#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDNumberStrings.h"
#include "platform/ParagraphStyle.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::PlistValue;
using platform::Ref;

namespace {

TEST(VLDParagraph, StoredForm) {
    auto paragraph = VLDParagraph::initDefaultDefault();
    paragraph->setVLDTextAlignment(VLDParagraph::kAlignNatural);
    paragraph->setHeadIndent(1.123456789);
    paragraph->setLineFragmentPadding(2.123456);
    const PlistValue list = paragraph->propertyListRepresentation();
    // Natural alignment is written as left; the padding keeps three digits, the indents twelve.
    EXPECT_EQ(list["TextAlignment"].stringValue(), "Left");
    EXPECT_EQ(list["HeadIndent"].stringValue(), "1.123456789");
    EXPECT_EQ(list["LineFragmentPadding"].stringValue(), "2.123");

    auto back = VLDParagraph::initDefaultDefault();
    back->loadPropertyListRepresentation(list);
    // Natural does not survive the trip, since it was written as left.
    EXPECT_EQ(back->vldTextAlignment(), VLDParagraph::kAlignLeft);
    // Exact equality holds because ten significant digits fit within the twelve that are written;
    // the padding below comes back rounded.
    EXPECT_EQ(back->headIndent(), 1.123456789);
    EXPECT_EQ(back->lineFragmentPadding(), 2.123);
}

TEST(VLDParagraph, ParagraphStylesAndMatching) {
    auto style = platform::make<platform::MutableParagraphStyle>();
    style->setAlignment(platform::TextAlignment::justified);
    style->setFirstLineHeadIndent(3);
    style->setTabStops({{platform::TextTabType::rightTab, 50}});
    auto paragraph = VLDParagraph::initDefaultDefault();
    // A paragraph style has no padding, so loading one must leave this 7 alone.
    paragraph->setLineFragmentPadding(7);
    paragraph->loadFromNSParagraphStyle(*style);
    EXPECT_EQ(paragraph->vldTextAlignment(), VLDParagraph::kAlignJustified);
    EXPECT_EQ(paragraph->firstLineHeadIndent(), 3);
    EXPECT_EQ(paragraph->lineFragmentPadding(), 7);

    auto filled = platform::make<platform::MutableParagraphStyle>();
    filled->setTabStops({{platform::TextTabType::leftTab, 10}});
    // The other direction: the paragraph's settings are written into the style. The paragraph
    // keeps no tab stops, so neither the right tab it was loaded with nor the left tab already in
    // the target remains.
    paragraph->loadNSParagraphStyle(*filled);
    EXPECT_EQ(filled->alignment(), platform::TextAlignment::justified);
    EXPECT_TRUE(filled->tabStops().empty());

    auto near = VLDParagraph::initDefaultDefault(), far = VLDParagraph::initDefaultDefault();
    // Both get the same padding and style as the paragraph, which leaves line spacing as the one
    // difference.
    for (VLDParagraph* other : {near.get(), far.get()}) {
        other->setLineFragmentPadding(7);
        other->loadFromNSParagraphStyle(*style);
    }
    near->setLineSpacing(0.004);
    far->setLineSpacing(0.006);
    // Differences of 0.004 and 0.006 lie on either side of the match tolerance.
    EXPECT_TRUE(paragraph->targetMatches(*near));
    EXPECT_FALSE(paragraph->targetMatches(*far));
}

// Lines an import sets closer than their fonts' own keep their cut through the stored form; a paragraph
// that cuts none writes no key, so its stored form is the one it always had.
TEST(VLDParagraph, AMaximumLineHeightGoesThroughStylesAndTheStoredFormOnlyWhereSet) {
    auto style = platform::make<platform::MutableParagraphStyle>();
    style->setMaximumLineHeight(10.5);
    auto paragraph = VLDParagraph::initDefaultDefault();
    paragraph->loadFromNSParagraphStyle(*style);
    const PlistValue list = paragraph->propertyListRepresentation();
    EXPECT_EQ(list["MaximumLineHeight"].stringValue(), "10.5");
    auto back = VLDParagraph::initDefaultDefault();
    back->loadPropertyListRepresentation(list);
    EXPECT_EQ(back->paragraphStyle()->maximumLineHeight(), 10.5);
    // The maximum line height takes part in matching, so a paragraph with a cut is not taken for a
    // default one.
    EXPECT_FALSE(back->targetMatches(*VLDParagraph::initDefaultDefault()));

    EXPECT_TRUE(
        VLDParagraph::initDefaultDefault()->propertyListRepresentation()["MaximumLineHeight"].isNull());
}

} // namespace

namespace {

TEST(VLDParagraph, StoredOnceThroughTheArchiveStoreWithinTheMatchTolerance) {
    auto store = platform::make<VLDArchiveStore>();
    // With a store attached, the representation is a string that refers to the stored entry, not a
    // dictionary of settings. Each call builds a new paragraph, so equal strings come from
    // matching contents and not from a shared object.
    auto write = [&](double lineSpacing) {
        Ref<VLDParagraph> paragraph = VLDParagraph::initDefaultDefault();
        paragraph->setLineSpacing(lineSpacing);
        paragraph->setArchiveStoreRef(store.get());
        return paragraph->propertyListRepresentation();
    };
    // The order matters: 2 is stored first, 2.004 is within tolerance and gets the same reference,
    // 2.006 is outside and gets its own.
    const PlistValue first = write(2), near = write(2.004), far = write(2.006);
    ASSERT_TRUE(first.isString());
    EXPECT_EQ(near, first);
    EXPECT_NE(far, first);

    Ref<VLDParagraph> back = VLDParagraph::initDefaultDefault();
    // The store must be attached before loading, because the string can be resolved only through
    // the store that issued it.
    back->setArchiveStoreRef(store.get());
    back->loadPropertyListRepresentation(far);
    // The value is exactly 2.006, so the entry was not merged with the earlier 2.
    EXPECT_EQ(back->lineSpacing(), 2.006);
    EXPECT_EQ(back->lineFragmentPadding(), VLDParagraph::kDefaultLineFragmentPadding);
}

TEST(VLDParagraph, IndentsFollowTheArchivePrecisionWhileThePaddingKeepsThreeDigits) {
    // The scope needs a name: an unnamed temporary would end at the semicolon, before anything is
    // written.
    const NumberStringPrecisionScope precision(4);
    Ref<VLDParagraph> paragraph = VLDParagraph::initDefaultDefault();
    // Four significant digits turn -12.3456789 into -12.35. The padding does not follow the scope
    // and is rounded to three decimals, 1.23456 to 1.235.
    paragraph->setTailIndent(-12.3456789);
    paragraph->setLineFragmentPadding(1.23456);
    const PlistValue list = paragraph->propertyListRepresentation();
    EXPECT_EQ(list["TailIndent"].stringValue(), "-12.35");
    EXPECT_EQ(list["LineFragmentPadding"].stringValue(), "1.235");
}

TEST(VLDParagraph, MadeFromStylesDefaultsAndCopies) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.registerDefaults({{std::string(kParagraphDefaultsKey),
                                PlistValue::dictionary({{"TextAlignment", PlistValue::string("Center")},
                                                        {"LineFragmentPadding", PlistValue::string("8")}})}});
    // Makes the slot take up the dictionary just registered before any paragraph is made from it.
    defaultParagraphSlot().reload();

    // A new paragraph is a copy of the default; a style gives padding 0 until the text sets its own.
    const Ref<VLDParagraph> fresh = makeArchiveTarget<VLDParagraph>();
    EXPECT_EQ(fresh->vldTextAlignment(), VLDParagraph::kAlignCenter);
    EXPECT_EQ(fresh->lineFragmentPadding(), 8);
    // A null style falls back to the default paragraph, hence 8, whereas a real style gives
    // padding 0.
    EXPECT_EQ(VLDParagraph::initWithParagraphStyle(nullptr)->lineFragmentPadding(), 8);
    auto style = platform::make<platform::MutableParagraphStyle>();
    style->setAlignment(platform::TextAlignment::right);
    style->setHeadIndent(4);
    const Ref<VLDParagraph> fromStyle = VLDParagraph::initWithParagraphStyle(style.get());
    EXPECT_EQ(fromStyle->vldTextAlignment(), VLDParagraph::kAlignRight);
    EXPECT_EQ(fromStyle->headIndent(), 4);
    EXPECT_EQ(fromStyle->lineFragmentPadding(), 0);

    // Changed before copying, so the copy has to carry a value that came from neither the style
    // nor the defaults.
    fromStyle->setLineSpacing(3);
    const Ref<VLDParagraph> copied = fromStyle->copy();
    EXPECT_TRUE(copied->targetMatches(*fromStyle));
    EXPECT_EQ(copied->lineSpacing(), 3);
    EXPECT_TRUE(fromStyle->paragraphStyle()->tabStops().empty());
    EXPECT_EQ(fromStyle->paragraphStyle()->alignment(), platform::TextAlignment::right);

    // A string where a dictionary is expected counts as no setting, and the built-in values apply.
    // Coming last, this also leaves the shared slot without the centred alignment and padding of 8
    // used above.
    defaults.registerDefaults({{std::string(kParagraphDefaultsKey), PlistValue::string("none")}});
    defaultParagraphSlot().reload();
    EXPECT_TRUE(defaultParagraph()->targetMatches(*VLDParagraph::initDefaultDefault()));
}

TEST(VLDParagraph, AlignmentNames) {
    struct Case {
        std::uint32_t code;
        std::optional<std::string> name;
    };
    // Code 4, natural, is named like left, in line with the stored form; 5 is past the last code
    // and has no name.
    const Case cases[] = {{0, "Left"},      {1, "Right"}, {2, "Center"},
                          {3, "Justified"}, {4, "Left"},  {5, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(VLDParagraph::textAlignmentName(c.code, false), c.name) << "code " << c.code;
    EXPECT_EQ(VLDParagraph::textAlignmentFromString("Justified", false), VLDParagraph::kAlignJustified);
    // Reading the word Natural gives left, so older or hand-made text with it loads to the same
    // setting that writing would produce.
    EXPECT_EQ(VLDParagraph::textAlignmentFromString("Natural", false), VLDParagraph::kAlignLeft);
    EXPECT_EQ(VLDParagraph::textAlignmentNameStrings().size(), 4u);
    EXPECT_EQ(VLDParagraph::textAlignmentShortNameStrings().size(), 3u);
}

} // namespace
