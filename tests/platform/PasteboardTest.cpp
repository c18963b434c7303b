#include "platform/Pasteboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(Pasteboard, TypedDataInOrderOfWritingAndPreference) {
    auto board = make<MemoryPasteboard>("test");
    const int before = board->changeCount();
    EXPECT_EQ(board->clearContents(), before + 1);
    const Pasteboard::Data record = {0x62, 0x70, 0x6c, 0x00, 0xff};
    ASSERT_TRUE(board->setData(record, "com.tobrenn.velonmar.copy"));
    ASSERT_TRUE(board->setString("Grüße", kPasteboardTypeString));
    EXPECT_FALSE(board->setData(record, ""));

    EXPECT_EQ(board->types(),
              (std::vector<std::string>{"com.tobrenn.velonmar.copy", "public.utf8-plain-text"}));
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
    EXPECT_TRUE(asked.empty());

    EXPECT_EQ(board->dataForType(kPasteboardTypePDF), (Pasteboard::Data{1, 2, 3}));
    EXPECT_EQ(board->dataForType(kPasteboardTypePDF), (Pasteboard::Data{1, 2, 3}));
    EXPECT_EQ(asked, (std::vector<std::string>{"com.adobe.pdf"}));

    board->resolvePromises(); // the document closes
    EXPECT_EQ(asked, (std::vector<std::string>{"com.adobe.pdf", "public.tiff",
                                               "com.tobrenn.dragndrop.icon.graphic"}));
    EXPECT_EQ(board->dataForType(kPasteboardTypeTIFF), std::nullopt);
    board->resolvePromises();
    EXPECT_EQ(asked.size(), 3u);
}

TEST(Pasteboard, NamedPasteboardsAreSharedAndReplaceable) {
    Ref<Pasteboard> font = Pasteboard::pasteboardWithName(kFontPasteboardName);
    EXPECT_EQ(font, Pasteboard::pasteboardWithName(kFontPasteboardName));
    EXPECT_NE(font, Pasteboard::generalPasteboard());
    EXPECT_EQ(font->name(), "font");

    auto replacement = make<MemoryPasteboard>("general");
    Pasteboard::setPasteboard(kGeneralPasteboardName, replacement);
    EXPECT_EQ(Pasteboard::generalPasteboard().get(), replacement.get());
    Pasteboard::setPasteboard(kGeneralPasteboardName, nullptr);
    EXPECT_NE(Pasteboard::generalPasteboard().get(), replacement.get());
}
