#include "text/VLDTextAreaTypingWatch.h"

#include "text/VLDTextArea.h"

#include "platform/Timer.h"

using platform::Ref;

VLDTextAreaTypingWatch::~VLDTextAreaTypingWatch() {
    if (timer)
        timer->invalidate();
}

void VLDTextAreaTypingWatch::restartTypingWatch() {
    if (timer)
        timer->invalidate();
    // The timer does not keep the text area: the watch invalidates it when the text area goes.
    timer = platform::Timer::scheduledTimer(kTypingWatchInterval, false,
                                            [this](platform::Timer&) { typingUpdate(); });
}

bool VLDTextAreaTypingWatch::typingWatchArmed() const {
    return timer && timer->isValid();
}

void VLDTextAreaTypingWatch::typingUpdate() {
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(&area);
    timer = nullptr;
    area.contentsChanged();
}
