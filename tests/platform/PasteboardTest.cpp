/*
 * Exercises the in-memory pasteboard: data written directly, data promised through a provider, and
 * the registry of named boards. A promise lists its type at once but calls the provider only when
 * the data is read or the promises are resolved. Clearing the board starts new contents and raises
 * its change count.
 */
#include "platform/Pasteboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

TEST(Pasteboard, TypedDataInOrderOfWritingAndPreference) {
    auto board = make<MemoryPasteboard>("test");
    // The count is compared with this starting value, so the test does not depend on where
    // counting begins.
    const int before = board->changeCount();
    EXPECT_EQ(board->clearContents(), before + 1);
    // Holds a zero and a byte that is not valid UTF-8, which would be lost or changed if the data
    // were handled as text.
    const Pasteboard::Data record = {0x62, 0x70, 0x6c, 0x00, 0xff};
    ASSERT_TRUE(board->setData(record, "com.tobrenn.velonmar.copy"));
    ASSERT_TRUE(board->setString("Grüße", kPasteboardTypeString));
    EXPECT_FALSE(board->setData(record, ""));

    EXPECT_EQ(board->types(),
              (std::vector<std::string>{"com.tobrenn.velonmar.copy", "public.utf8-plain-text"}));
    // The caller's order decides: PDF is absent, so plain text is next, although the other type
    // was written first.
    EXPECT_EQ(board->availableTypeFromArray(
                  {"com.adobe.pdf", "public.utf8-plain-text", "com.tobrenn.velonmar.copy"}),
              "public.utf8-plain-text");
    EXPECT_EQ(board->availableTypeFromArray({"public.tiff"}), std::nullopt);
    EXPECT_EQ(board->dataForType("com.tobrenn.velonmar.copy"), record)
        << "bytes kept exactly, zeros included";
    EXPECT_EQ(board->stringForType(kPasteboardTypeString), "Grüße");
    EXPECT_EQ(board->dataForType("public.tiff"), std::nullopt);

    board->clearContents();
    EXPECT_TRUE(board->types().empty());
    EXPECT_EQ(board->changeCount(), before + 2);
}

TEST(Pasteboard, PromisesAreMadeOnlyWhenAskedAndOnce) {
    auto board = make<MemoryPasteboard>("test");
    board->clearContents();
    std::vector<std::string> asked;
    board->setDataProvider(
        [&](std::string_view type) -> std::optional<Pasteboard::Data> {
            asked.emplace_back(type);
            if (type == kPasteboardTypeTIFF)
                return std::nullopt; // cannot render it
            return Pasteboard::Data{1, 2, 3};
        },
        {std::string(kPasteboardTypePDF), std::string(kPasteboardTypeTIFF),
         "com.tobrenn.dragndrop.icon.graphic"});
    EXPECT_EQ(board->types().size(), 3u);
    // Listing the types must not set off any rendering.
    EXPECT_TRUE(asked.empty());

    EXPECT_EQ(board->dataForType(kPasteboardTypePDF), (Pasteboard::Data{1, 2, 3}));
    EXPECT_EQ(board->dataForType(kPasteboardTypePDF), (Pasteboard::Data{1, 2, 3}));
    // The second read is served from the kept result, so the provider was asked once.
    EXPECT_EQ(asked, (std::vector<std::string>{"com.adobe.pdf"}));

    board->resolvePromises(); // the document closes
    // Only the open promises are resolved, in the order they were made; the PDF is not asked for
    // again.
    EXPECT_EQ(asked, (std::vector<std::string>{"com.adobe.pdf", "public.tiff",
                                               "com.tobrenn.dragndrop.icon.graphic"}));
    EXPECT_EQ(board->dataForType(kPasteboardTypeTIFF), std::nullopt);
    board->resolvePromises();
    // The type the provider could not render counts as settled and is not tried again.
    EXPECT_EQ(asked.size(), 3u);
}

TEST(Pasteboard, APromiseNeverOverwritesDataWrittenAfterIt) {
    const std::string type(kPasteboardTypePDF);
    struct Case {
        const char* name;
        // Runs inside the provider, before it returns {1}, and so changes the board in the middle
        // of a read.
        std::function<void(Pasteboard&)> meanwhile;
        Pasteboard::Data firstRead;
        Pasteboard::Data secondRead;
    };
    // Data written meanwhile beats the provider's {1} in both reads. A new promise made meanwhile
    // does not: the first read still gets {1}, and the second asks the new provider and gets {7}.
    const Case cases[] = {
        {"the provider writes the type itself", [&](Pasteboard& b) { b.setData({9}, type); }, {9}, {9}},
        {"the provider clears and writes anew",
         [&](Pasteboard& b) {
             b.clearContents();
             b.setData({8}, type);
         },
         {8},
         {8}},
        {"the provider promises the type again",
         [&](Pasteboard& b) {
             b.setDataProvider([](std::string_view) { return Pasteboard::Data{7}; }, {type});
         },
         {1},
         {7}},
    };
    for (const Case& c : cases) {
        auto board = make<MemoryPasteboard>("test");
        board->clearContents();
        board->setDataProvider(
            [&](std::string_view) -> std::optional<Pasteboard::Data> {
                c.meanwhile(*board);
                return Pasteboard::Data{1};
            },
            {type});
        EXPECT_EQ(board->dataForType(type), c.firstRead) << c.name;
        EXPECT_EQ(board->dataForType(type), c.secondRead) << c.name;
    }
}

TEST(Pasteboard, NamedPasteboardsAreSharedAndReplaceable) {
    Ref<Pasteboard> font = Pasteboard::pasteboardWithName(kFontPasteboardName);
    EXPECT_EQ(font, Pasteboard::pasteboardWithName(kFontPasteboardName));
    EXPECT_NE(font, Pasteboard::generalPasteboard());
    EXPECT_EQ(font->name(), "font");

    auto replacement = make<MemoryPasteboard>("general");
    Pasteboard::setPasteboard(kGeneralPasteboardName, replacement);
    EXPECT_EQ(Pasteboard::generalPasteboard().get(), replacement.get());
    // Null takes the replacement away again, which also keeps it from reaching tests that run
    // later in the same process.
    Pasteboard::setPasteboard(kGeneralPasteboardName, nullptr);
    EXPECT_NE(Pasteboard::generalPasteboard().get(), replacement.get());
}
