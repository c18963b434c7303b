// The frames of an animated picture and the timer that steps through them.
#include "images/VLDImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/GifCodec.h"
#include "platform/Image.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

struct VLDImage::AnimationFrames {
    std::vector<platform::GifFrame> frames;
    std::size_t current = 0;
};

VLDImage::AnimationFrames* VLDImage::animationFrames() const {
    if (framesReadFrom != sourceData.get()) {
        framesReadFrom = sourceData.get();
        frames = nullptr;
        if (sourceData && platform::GifCodec::canRead(sourceData->data(), sourceData->size())) {
            std::vector<platform::GifFrame> read =
                platform::GifCodec::readFrames(sourceData->data(), sourceData->size(), nullptr);
            if (!read.empty())
                frames = std::make_shared<AnimationFrames>(AnimationFrames{std::move(read), 0});
        }
    }
    return frames.get();
}

std::size_t VLDImage::numberOfFrames() const {
    const AnimationFrames* animation = animationFrames();
    return animation ? animation->frames.size() : 0;
}

double VLDImage::frameDuration() const {
    const AnimationFrames* animation = animationFrames();
    return animation ? animation->frames[animation->current].duration : 0;
}

void VLDImage::setFrameDuration(double seconds) {
    // A frame of no time would re-arm the frame timer at once, forever.
    if (!(seconds > 0) || !std::isfinite(seconds))
        return;
    if (AnimationFrames* animation = animationFrames())
        animation->frames[animation->current].duration = seconds;
}

void VLDImage::checkAndSetCurrentFrame(std::int64_t n, bool wrap) {
    frame = 0;
    const auto count = static_cast<std::int64_t>(numberOfFrames());
    if (count >= 2) {
        if (n >= 0 && n < count)
            frame = n;
        else if (n < 0)
            frame = wrap ? count - 1 : 0;
        else
            frame = wrap ? 0 : count - 1;
    }
    syncFrame();
}

void VLDImage::syncFrame() {
    AnimationFrames* animation = animationFrames();
    if (!animation)
        return;
    const auto shown = static_cast<std::size_t>(
        std::clamp<std::int64_t>(frame, 0, static_cast<std::int64_t>(animation->frames.size()) - 1));
    // The frame is shown before the timer is asked for, so the timer waits the shown frame's duration.
    if (animation->current != shown)
        showFrame(*animation, shown);
    checkAnimate();
}

void VLDImage::showFrame(AnimationFrames& animation, std::size_t shown) {
    animation.current = shown;
    // The picture keeps the size in points it has on the canvas.
    const platform::Size size = picture ? picture->size() : animation.frames[shown].bitmap->size();
    Ref<platform::Image> shownPicture =
        platform::Image::imageWithBitmapImageRep(animation.frames[shown].bitmap);
    shownPicture->setSize(size);
    setImage(std::move(shownPicture));
}

void VLDImage::checkAnimate() {
    // A single frame has nothing to step to.
    if (animate && !animateTimer && numberOfFrames() > 1)
        scheduleAnimateTimer();
    else if (!animate && animateTimer)
        stopAnimateTimer();
}

void VLDImage::scheduleAnimateTimer() {
    platform::RunLoop& mainLoop = platform::RunLoop::main();
    if (!mainLoop.isMainThread()) {
        // A graphic read on a background operation starts its timer once the main loop has it.
        mainLoop.performOnMainThread([image = Ref<VLDImage>::retaining(this)] { image->checkAnimate(); });
        return;
    }
    // The timer holds the graphic weakly: the graphic stops it when it goes.
    animateTimer = platform::Timer::scheduledTimer(frameDuration(), false,
                                                   [this](platform::Timer&) { animateToNextFrame(); });
}

void VLDImage::animateToNextFrame() {
    // The fired timer is spent; it is let go before the step so that the step may ask for the next.
    animateTimer = nullptr;
    checkAndSetCurrentFrame(frame + 1, true);
    if (animate && !animateTimer)
        scheduleAnimateTimer();
    didChange();
}

void VLDImage::stopAnimateTimer() {
    if (!animateTimer)
        return;
    animateTimer->invalidate();
    animateTimer = nullptr;
}
