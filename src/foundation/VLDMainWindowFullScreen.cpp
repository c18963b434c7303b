#include "foundation/VLDMainWindowFullScreen.h"

#include <mutex>

namespace {

struct Source {
    std::mutex lock;
    std::function<bool()> answer;
};

Source& installedSource() {
    static Source source;
    return source;
}

} // namespace

bool mainWindowIsFullScreen() {
    std::function<bool()> answer;
    {
        Source& source = installedSource();
        std::lock_guard guard(source.lock);
        answer = source.answer;
    }
    return answer && answer();
}

void setMainWindowFullScreenSource(std::function<bool()> source) {
    Source& installed = installedSource();
    std::lock_guard guard(installed.lock);
    installed.answer = std::move(source);
}
