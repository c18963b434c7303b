/*
 * Holds one setting shared by the threads and an override for each thread, which wins while it is
 * set.
 */
#include "foundation/ReverseCompatibleSetting.h"

#include <atomic>

namespace {

std::atomic<int32_t> setting{kReverseCompatibleDefault};
// This thread's own form while a scope lasts; kNoThreadSetting otherwise.
constexpr int32_t kNoThreadSetting = -1;
thread_local int32_t threadSetting = kNoThreadSetting;

} // namespace

int32_t reverseCompatible() {
    return threadSetting != kNoThreadSetting ? threadSetting : setting.load(std::memory_order_relaxed);
}

void setReverseCompatible(int32_t value) {
    setting.store(value, std::memory_order_relaxed);
}

// Saving the earlier override lets scopes nest; they must end in reverse order, on the thread that
// began them.
ThreadWritingForm::ThreadWritingForm(int32_t value) : saved(threadSetting) {
    threadSetting = value;
}

ThreadWritingForm::~ThreadWritingForm() {
    threadSetting = saved;
}
