/*
 * Checks which zlib streams are compressed at a faster level while a FastStreamCompression lives.
 * The level is read from the header that zlib writes at the start of each stream, first on streams
 * opened directly, then on one inside a PDF written by PdfDocumentContext.
 */
#include "platform/FastStreamCompression.h"

#include "platform/Color.h"
#include "platform/PdfDocumentContext.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <thread>

using namespace platform;

namespace {

// The level class a zlib stream states in its header (0 fastest … 3 slowest), for a stream opened at level
// as Cairo opens its streams.
int statedLevelClass(int level) {
    // Zeroed because deflateInit reads the allocator fields, where null selects zlib's own.
    z_stream stream{};
    if (deflateInit(&stream, level) != Z_OK)
        return -1;
    unsigned char input[] = "streams of a vector document";
    unsigned char output[128];
    stream.next_in = input;
    stream.avail_in = sizeof input;
    stream.next_out = output;
    stream.avail_out = sizeof output;
    // The input is far smaller than the output buffer, so one call finishes the stream; any other
    // outcome gives -1.
    const int status = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    // The top two bits of the second header byte hold the class: 0x9c >> 6 is 2, 0x5e >> 6 is 1.
    return status == Z_STREAM_END ? output[1] >> 6 : -1;
}

// zlib states class 1 for levels 2 to 5, 2 for level 6 and 3 for levels 7 to 9.
constexpr int kFastClass = 1, kDefaultClass = 2, kBestClass = 3;

} // namespace

TEST(FastStreamCompression, OnlyDefaultLevelStreamsOfItsThreadGoFastWhileItLives) {
    struct Case {
        int level;
        int outside, inside;
    };
    // Level 6 is what the default means to zlib, yet asked for by number it must stay unchanged.
    for (const Case& c : {Case{Z_DEFAULT_COMPRESSION, kDefaultClass, kFastClass},
                          Case{9, kBestClass, kBestClass}, Case{6, kDefaultClass, kDefaultClass}}) {
        EXPECT_EQ(statedLevelClass(c.level), c.outside) << c.level;
        {
            FastStreamCompression fast;
            EXPECT_EQ(statedLevelClass(c.level), c.inside) << c.level;
            int otherThread = -1;
            // Joined at once, so the other thread runs entirely within the lifetime of fast.
            std::thread([&] { otherThread = statedLevelClass(c.level); }).join();
            EXPECT_EQ(otherThread, c.outside) << "another thread keeps its level " << c.level;
            { FastStreamCompression nested; }
            EXPECT_EQ(statedLevelClass(c.level), c.inside) << "a nested one ends without ending this";
        }
        EXPECT_EQ(statedLevelClass(c.level), c.outside) << c.level;
    }
}

// The page's content stream, the first compressed stream of the document, is written at the fast level.
TEST(FastStreamCompression, PdfContentStreamsAreCompressedFast) {
    Ref<PdfDocumentContext> pdf = PdfDocumentContext::createForData();
    ASSERT_TRUE(pdf->beginPage({200, 200}));
    for (int i = 0; i < 50; ++i)
        pdf->fillRect(makeRect(i * 3, i * 2, 10, 10), *Color::deviceRGB(i / 50.0, 0, 0));
    ASSERT_TRUE(pdf->close());
    const std::string text(pdf->data().begin(), pdf->data().end());
    const std::size_t filter = text.find("/FlateDecode");
    ASSERT_NE(filter, std::string::npos);
    // Searched from the filter entry on, this finds the keyword that opens the data, with the zlib
    // header right behind it.
    const std::size_t stream = text.find("stream\n", filter);
    ASSERT_NE(stream, std::string::npos);
    const std::size_t header = stream + std::string("stream\n").size();
    ASSERT_LT(header + 1, text.size());
    EXPECT_EQ(static_cast<unsigned char>(text[header]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(text[header + 1]) >> 6, kFastClass);
}
