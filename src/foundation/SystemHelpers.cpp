#include "foundation/SystemHelpers.h"

#include <atomic>
#include <mutex>

namespace {

// The framework generation this program stands in for: the newest one it knows.
constexpr double kPlatformFoundationVersion = 1444.0;

std::mutex hookMutex;
ScreenScaleFactorsSource screenSource;
std::string helpBookName;
HelpViewer helpViewer;

std::atomic<std::uint32_t> keptVersionCode{0};

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

} // namespace

bool isVisiblePlistFileName(std::string_view name) {
    constexpr std::string_view kExtension = ".plist";
    if (characterCount(name) <= 6 || name.front() == '.' || name.size() < kExtension.size())
        return false;
    const std::string_view tail = name.substr(name.size() - kExtension.size());
    for (std::size_t i = 0; i < kExtension.size(); ++i) {
        if (lowerAscii(tail[i]) != kExtension[i])
            return false;
    }
    return true;
}

void setScreenScaleFactorsSource(ScreenScaleFactorsSource source) {
    std::lock_guard lock(hookMutex);
    screenSource = std::move(source);
}

bool hasRetinaScreen() {
    ScreenScaleFactorsSource source;
    {
        std::lock_guard lock(hookMutex);
        source = screenSource;
    }
    if (!source)
        return false;
    for (const double factor : source()) {
        if (factor == 2.0)
            return true;
    }
    return false;
}

std::uint32_t systemVersionCodeForFoundationVersion(double version) {
    if (version >= 1000 && version < 1100)
        return 0x1000;
    if (version >= 1100 && version < 1200)
        return 0x1100;
    if (version >= 1200 && version < 1300)
        return 0x1200;
    if (version >= 1300 && version < 1400)
        return 0x1300;
    if (version >= 1400 && version < 1500)
        return 0x1400;
    return 0;
}

std::uint32_t systemVersionCode() {
    const std::uint32_t kept = keptVersionCode.load(std::memory_order_relaxed);
    if (kept != 0)
        return kept;
    // Only a known generation is kept; 0 is asked again next time.
    const std::uint32_t code = systemVersionCodeForFoundationVersion(kPlatformFoundationVersion);
    if (code != 0)
        keptVersionCode.store(code, std::memory_order_relaxed);
    return code;
}

void setHelpBook(std::string bookName, HelpViewer viewer) {
    std::lock_guard lock(hookMutex);
    helpBookName = std::move(bookName);
    helpViewer = std::move(viewer);
}

void openHelpAnchor(const std::string& anchor) {
    std::string book;
    HelpViewer viewer;
    {
        std::lock_guard lock(hookMutex);
        book = helpBookName;
        viewer = helpViewer;
    }
    if (book.empty() || !viewer)
        return;
    viewer(book, anchor);
}
