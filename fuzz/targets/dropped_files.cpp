// Lists of files dropped or copied onto a drawing (one URL a line, as the desktop hands them over): every
// line read is a URL, and every file path taken from one is absolute and whole.
#include "FuzzTarget.h"

#include "canvas/pasteboard/CanvasPasteboardHooks.h"

#include "platform/Pasteboard.h"

VELONMAR_FUZZ_TARGET(dropped_files) {
    static const platform::Ref<platform::Pasteboard> pasteboard =
        platform::Pasteboard::pasteboardWithName(platform::kDragPasteboardName);
    pasteboard->clearContents();
    if (!pasteboard->setData(platform::Pasteboard::Data(data.begin(), data.end()),
                             platform::kPasteboardTypeFileURL))
        return;
    for (const std::string& line : linesOnPasteboard(*pasteboard, platform::kPasteboardTypeFileURL)) {
        fuzz::check(!line.empty() && line.front() != '#', "comments and empty lines are passed over");
        fuzz::check(line.find_first_of("\r\n") == std::string::npos, "a line holds no line end");
        if (const std::optional<std::string> path = pathOfFileURL(line)) {
            fuzz::check(!path->empty() && path->front() == '/', "a file's path is absolute");
            fuzz::check(path->find('\0') == std::string::npos, "a file's path holds no zero byte");
        }
    }
}
