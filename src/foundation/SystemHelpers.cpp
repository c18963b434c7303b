/*
 * Answers small system questions through hooks that are installed from outside, and checks plist
 * file names without any. The hook questions look into their slot at each call, so hooks may be
 * installed late; until then the answer is no, or nothing happens.
 */
#include "foundation/SystemHelpers.h"

#include "foundation/HelpBookHooks.h"
#include "foundation/HookSlot.h"
#include "foundation/ScreenScaleFactorsHooks.h"

namespace {

HookSlot<ScreenScaleFactorsHooks> screenScaleFactorsHooksSlot;
HookSlot<HelpBookHooks> helpBookHooksSlot;

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts characters, so a
        // two-byte "é" counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

} // namespace

bool isVisiblePlistFileName(std::string_view name) {
    constexpr std::string_view kExtension = ".plist";
    // The extension alone has six characters, so "a.plist" is the shortest kind of name that
    // passes. The count is tested first because front() needs a name that is not empty.
    if (characterCount(name) <= 6 || name.front() == '.' || name.size() < kExtension.size())
        return false;
    const std::string_view tail = name.substr(name.size() - kExtension.size());
    for (std::size_t i = 0; i < kExtension.size(); ++i) {
        if (lowerAscii(tail[i]) != kExtension[i])
            return false;
    }
    return true;
}

void installScreenScaleFactorsHooks(ScreenScaleFactorsHooks* hooks) {
    screenScaleFactorsHooksSlot.install(hooks);
}

bool hasRetinaScreen() {
    const ScreenScaleFactorsHooks* hooks = screenScaleFactorsHooksSlot.installed();
    if (!hooks)
        return false;
    for (const double factor : hooks->screenScaleFactors()) {
        if (factor == 2.0)
            return true;
    }
    return false;
}

void installHelpBookHooks(HelpBookHooks* hooks) {
    helpBookHooksSlot.install(hooks);
}

void openHelpAnchor(const std::string& anchor) {
    HelpBookHooks* hooks = helpBookHooksSlot.installed();
    if (!hooks)
        return;
    const std::string book = hooks->helpBookName();
    if (!book.empty())
        hooks->showHelpAnchor(book, anchor);
}
