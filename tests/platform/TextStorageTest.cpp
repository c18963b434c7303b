/*
 * Takes one text storage with a layout manager attached through an insertion, a replacement of the
 * whole text and the detaching of the layout, using the layout's glyph count to see that it keeps
 * up.
 */
#include "platform/TextStorage.h"

#include "platform/LayoutManager.h"
#include "platform/TextContainer.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

using platform::LayoutManager;
using platform::Ref;
using platform::TextStorage;

namespace {

TEST(TextStorage, LayoutsFollowEditsOfTheContents) {
    const Ref<platform::AttributedString> original = makeText("ab");
    auto storage = platform::make<TextStorage>(*original);
    auto layout = platform::make<LayoutManager>();
    layout->addTextContainer(platform::make<platform::TextContainer>());
    storage->addLayoutManager(layout);
    ASSERT_EQ(storage->layoutManagers().size(), 1u);
    EXPECT_EQ(layout->numberOfGlyphs(), 2u);

    // The storage holds a copy: editing it leaves the original, and every layout sees the edit.
    storage->contents()->replaceCharactersInRange(platform::makeRange(2, 0), "cd");
    EXPECT_EQ(original->length(), 2u);
    // Two glyphs from "ab" and two from the inserted "cd", with no explicit call to lay out again.
    EXPECT_EQ(layout->numberOfGlyphs(), 4u);
    storage->setAttributedString(*makeText("x"));
    EXPECT_EQ(storage->length(), 1u);
    EXPECT_EQ(layout->numberOfGlyphs(), 1u);

    storage->removeLayoutManager(*layout);
    EXPECT_TRUE(storage->layoutManagers().empty());
    // Adding null leaves the list empty rather than putting a null entry in it.
    storage->addLayoutManager(nullptr);
    EXPECT_TRUE(storage->layoutManagers().empty());
}

} // namespace
