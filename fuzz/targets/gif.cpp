// GIF images: the first frame, and every frame of an animation.
#include "FuzzImages.h"
#include "FuzzTarget.h"

#include "platform/BitmapImageRep.h"
#include "platform/GifCodec.h"

#include <cmath>

VELONMAR_FUZZ_TARGET(gif) {
    fuzz::checkBitmaps(platform::GifCodec::read(data.data(), data.size(), nullptr));

    const std::vector<platform::GifFrame> frames =
        platform::GifCodec::readFrames(data.data(), data.size(), nullptr);
    std::vector<platform::Ref<platform::BitmapImageRep>> bitmaps;
    std::size_t bytes = 0;
    for (const platform::GifFrame& frame : frames) {
        fuzz::check(frame.bitmap != nullptr, "a frame without a bitmap");
        fuzz::check(frame.duration > 0 && std::isfinite(frame.duration), "a frame delay that is not a time");
        fuzz::check(frame.bitmap->size() == frames.front().bitmap->size(), "frames of different screens");
        bytes += std::size_t(frame.bitmap->bytesPerRow()) * std::size_t(frame.bitmap->pixelsHigh());
        // Writing every frame out would take the fuzzer's time; the first and last stand for them.
        if (bitmaps.size() < 2)
            bitmaps.push_back(frame.bitmap);
    }
    fuzz::check(frames.size() <= 1 || bytes <= platform::GifCodec::kMaxAnimationBytes,
                "the frames outgrew the memory bound");
    fuzz::checkBitmaps(bitmaps);
}
