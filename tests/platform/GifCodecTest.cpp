/*
 * Decodes GIFs built in memory and checks every pixel of the result. The frame is smaller than the
 * screen, so the image must have the screen's size, with the frame at its offset and full
 * transparency around it. Plain and interlaced files must decode to the same picture.
 */
#include "platform/GifCodec.h"

#include "platform/BitmapImageRep.h"
#include "platform/ErrorInfo.h"

#include "GifTestFile.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(GifCodec, PlacesTheFirstFrameOnTheScreenWithTransparency) {
    struct Case {
        const char* name;
        bool interlace;
        int transparent;
    };
    const Case cases[] = {{"plain", false, -1}, {"interlaced", true, -1}, {"transparent index 0", true, 0}};
    // A 3×9 frame whose row r holds index r % 4 at every column; interlacing shows in the row order.
    const int wide = 3, high = 9;
    std::vector<std::uint8_t> pixels;
    for (int r = 0; r < high; ++r)
        for (int c = 0; c < wide; ++c)
            pixels.push_back(static_cast<std::uint8_t>(r % 4));
    for (const Case& c : cases) {
        std::vector<unsigned char> file =
            makeTestGif(5, 12, 1, 2, wide, high, c.interlace, c.transparent, pixels);
        Ref<const ErrorInfo> error;
        std::vector<Ref<BitmapImageRep>> reps = GifCodec::read(file.data(), file.size(), &error);
        ASSERT_EQ(reps.size(), 1u) << c.name << ": " << (error ? error->failureReason() : "");
        const BitmapImageRep& rep = *reps[0];
        EXPECT_EQ(rep.pixelsWide(), 5) << c.name;
        EXPECT_EQ(rep.pixelsHigh(), 12) << c.name;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 5; ++x) {
                // The frame sits at (1, 2) and is 3 × 9, so it covers x 1 to 3 and y 2 to 10.
                bool inFrame = x >= 1 && x < 4 && y >= 2 && y < 11;
                // Screen row 7 is frame row 5, which holds index 1 and so grey 85.
                int index = inFrame ? (y - 2) % 4 : -1;
                double rgba[4];
                rep.getRGBA(x, y, rgba);
                // With index 0 transparent, rows 2, 6 and 10 are see-through inside the frame as
                // well.
                bool opaque = inFrame && index != c.transparent;
                ASSERT_EQ(rgba[3], opaque ? 1.0 : 0.0) << c.name << " at " << x << ", " << y;
                // Colour is compared only where the pixel is opaque; elsewhere just the alpha
                // matters.
                if (opaque) {
                    ASSERT_NEAR(rgba[0], index * 85 / 255.0, 1e-9) << c.name << " at " << x << ", " << y;
                }
            }
    }
}
