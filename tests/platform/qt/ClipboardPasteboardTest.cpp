/*
 * Checks the general pasteboard against the Qt clipboard from both sides: what is written through
 * Pasteboard is read as QMimeData, and what is put on the clipboard directly is read through
 * Pasteboard. Data can be written at once or promised through a provider, which is called only
 * when its type is read. Both tests share the one system clipboard, so each clears it before
 * writing.
 */
#include "QtTestApplication.h"

#include "platform/qt/ClipboardPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace platform;
using platform::qt::ClipboardPasteboard;

TEST(ClipboardPasteboard, TypedDataRoundTripsThroughTheClipboard) {
    testApplication();
    Ref<Pasteboard> general = Pasteboard::generalPasteboard();
    ASSERT_NE(dynamic_cast<ClipboardPasteboard*>(general.get()), nullptr) << "the application installs it";

    // Counts are compared with this starting value, since the clipboard may have been used before
    // this test.
    const int before = general->changeCount();
    general->clearContents();
    // The zero byte in the middle shows that the length is kept: handling the record as a C string
    // would cut it to three bytes.
    const Pasteboard::Data record = {'b', 'p', 'l', 0, 0xfe, 0x10};
    ASSERT_TRUE(general->setData(record, "com.tobrenn.velonmar.copy"));
    ASSERT_TRUE(general->setString("Grüße", kPasteboardTypeString));
    int made = 0;
    general->setDataProvider(
        [&](std::string_view type) -> std::optional<Pasteboard::Data> {
            ++made;
            EXPECT_EQ(type, kPasteboardTypePDF);
            return Pasteboard::Data{'%', 'P', 'D', 'F'};
        },
        {std::string(kPasteboardTypePDF)});
    // Clearing, two writes and a promise together raise the count by one, not by four.
    EXPECT_EQ(general->changeCount(), before + 1) << "our own write counts once";

    // What another program sees on the clipboard.
    const QMimeData* shown = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->hasFormat("application/x-com.tobrenn.velonmar.copy"));
    EXPECT_EQ(shown->text(), QString::fromUtf8("Grüße"));
    EXPECT_EQ(made, 0) << "promises wait for a reader";
    // Reading the PDF format calls the provider, taking made from 0 to 1. The later read through
    // the pasteboard gets the same bytes while made stays 1, so the answer to a promise is kept.
    EXPECT_EQ(shown->data("application/pdf"), QByteArray("%PDF"));
    EXPECT_EQ(made, 1);

    // What we read back.
    EXPECT_EQ(general->types(), (std::vector<std::string>{"com.tobrenn.velonmar.copy",
                                                          "public.utf8-plain-text", "com.adobe.pdf"}));
    EXPECT_EQ(general->dataForType("com.tobrenn.velonmar.copy"), record);
    EXPECT_EQ(general->stringForType(kPasteboardTypeString), "Grüße");
    EXPECT_EQ(general->dataForType(kPasteboardTypePDF), (Pasteboard::Data{'%', 'P', 'D', 'F'}));
    EXPECT_EQ(made, 1);

    // Another program takes the clipboard.
    auto* foreign = new QMimeData();
    foreign->setData("text/plain;charset=utf-8", "from elsewhere");
    foreign->setData("image/png", QByteArray("\x89PNG", 4));
    // The clipboard takes ownership of the QMimeData, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(foreign);
    EXPECT_EQ(general->changeCount(), before + 2);
    // The answer follows the order of the request: the first type is gone with the old contents,
    // and PNG is asked for before text, so PNG wins although both are there.
    EXPECT_EQ(general->availableTypeFromArray(
                  {"com.tobrenn.velonmar.copy", "public.png", "public.utf8-plain-text"}),
              "public.png");
    EXPECT_EQ(general->stringForType(kPasteboardTypeString), "from elsewhere");
    EXPECT_EQ(general->dataForType("com.tobrenn.velonmar.copy"), std::nullopt);
}

TEST(ClipboardPasteboard, APromiseNeverOverwritesDataWrittenAfterIt) {
    testApplication();
    Ref<Pasteboard> general = Pasteboard::generalPasteboard();
    general->clearContents();
    general->setDataProvider(
        [&](std::string_view type) -> std::optional<Pasteboard::Data> {
            // The provider itself writes the type it is being asked for and then returns other
            // bytes. The explicit write has to win, both for the clipboard reader and for the
            // pasteboard.
            general->setData({'n', 'e', 'w'}, type);
            return Pasteboard::Data{'o', 'l', 'd'};
        },
        {std::string(kPasteboardTypePDF)});
    const QMimeData* shown = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->data("application/pdf"), QByteArray("new"));
    EXPECT_EQ(general->dataForType(kPasteboardTypePDF), (Pasteboard::Data{'n', 'e', 'w'}));
}
