#include "attributes/VLDParagraph.h"

#include "foundation/VLDArchiveStore.h"
#include "platform/ParagraphStyle.h"

#include <gtest/gtest.h>

using platform::PlistValue;

namespace {

TEST(VLDParagraph, StoredForm) {
    auto paragraph = makeArchiveTarget<VLDParagraph>();
    paragraph->setVLDTextAlignment(VLDParagraph::kAlignNatural);
    paragraph->setHeadIndent(1.123456789);
    paragraph->setLineFragmentPadding(2.123456);
    const PlistValue list = paragraph->propertyListRepresentation();
    // Natural alignment is written as left; the padding keeps three digits, the indents twelve.
    EXPECT_EQ(list["TextAlignment"].stringValue(), "Left");
    EXPECT_EQ(list["HeadIndent"].stringValue(), "1.123456789");
    EXPECT_EQ(list["LineFragmentPadding"].stringValue(), "2.123");

    auto back = makeArchiveTarget<VLDParagraph>();
    back->loadPropertyListRepresentation(list);
    EXPECT_EQ(back->vldTextAlignment(), VLDParagraph::kAlignLeft);
    EXPECT_EQ(back->headIndent(), 1.123456789);
    EXPECT_EQ(back->lineFragmentPadding(), 2.123);
}

TEST(VLDParagraph, ParagraphStylesAndMatching) {
    auto style = platform::make<platform::MutableParagraphStyle>();
    style->setAlignment(platform::TextAlignment::justified);
    style->setFirstLineHeadIndent(3);
    style->setTabStops({{platform::TextTabType::rightTab, 50}});
    auto paragraph = makeArchiveTarget<VLDParagraph>();
    paragraph->setLineFragmentPadding(7);
    paragraph->loadFromNSParagraphStyle(*style);
    EXPECT_EQ(paragraph->vldTextAlignment(), VLDParagraph::kAlignJustified);
    EXPECT_EQ(paragraph->firstLineHeadIndent(), 3);
    EXPECT_EQ(paragraph->lineFragmentPadding(), 7);

    auto filled = platform::make<platform::MutableParagraphStyle>();
    filled->setTabStops({{platform::TextTabType::leftTab, 10}});
    paragraph->loadNSParagraphStyle(*filled);
    EXPECT_EQ(filled->alignment(), platform::TextAlignment::justified);
    EXPECT_TRUE(filled->tabStops().empty());

    auto near = makeArchiveTarget<VLDParagraph>(), far = makeArchiveTarget<VLDParagraph>();
    for (VLDParagraph* other : {near.get(), far.get()}) {
        other->setLineFragmentPadding(7);
        other->loadFromNSParagraphStyle(*style);
    }
    near->setLineSpacing(0.004);
    far->setLineSpacing(0.006);
    EXPECT_TRUE(paragraph->targetMatches(*near));
    EXPECT_FALSE(paragraph->targetMatches(*far));
}

} // namespace
