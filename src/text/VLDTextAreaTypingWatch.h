#pragma once

#include "platform/Object.h"

class VLDTextArea;
namespace platform {
class Timer;
}

// The quiet time after a change of a text area's contents: each change starts it again, and once it has
// passed the change is announced, so that typing announces once a pause rather than once a key. Owned by
// its text area, which it does not keep; it stops the timer when it goes. Main thread only.
class VLDTextAreaTypingWatch {
public:
    // The quiet time, in seconds.
    static constexpr double kTypingWatchInterval = 0.4;

    explicit VLDTextAreaTypingWatch(VLDTextArea& area) : area(area) {}
    ~VLDTextAreaTypingWatch();
    VLDTextAreaTypingWatch(const VLDTextAreaTypingWatch&) = delete;
    VLDTextAreaTypingWatch& operator=(const VLDTextAreaTypingWatch&) = delete;

    // Whether a change of contents waits to be announced.
    bool typingWatchArmed() const;
    // Starts the quiet time again.
    void restartTypingWatch();
    // The watch's action: the change of contents is announced.
    void typingUpdate();

private:
    VLDTextArea& area;
    platform::Ref<platform::Timer> timer;
};
