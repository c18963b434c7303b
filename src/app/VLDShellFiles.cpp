/*
 * Keeps one process-wide list of window numbers for stacking comparisons, and turns names into
 * files of the support folder. A write checks the name, tries the replacement, then creates the
 * folder and tries again. Its failures leave through one helper that hands over the error and may
 * show an alert.
 */
#include "app/VLDShellFiles.h"

#include "foundation/VLDErrorCatalogue.h"

#include "platform/Alert.h"
#include "platform/FileLocations.h"
#include "platform/FileReplacement.h"
#include "platform/Utf8Check.h"

#include <algorithm>

using platform::ErrorInfo;
using platform::Ref;

namespace {

std::vector<std::int64_t>& windowOrderNumbers() {
    static std::vector<std::int64_t> numbers;
    return numbers;
}

std::ptrdiff_t windowOrderIndex(std::int64_t windowNumber) {
    const std::vector<std::int64_t>& numbers = windowOrderNumbers();
    const auto found = std::find(numbers.begin(), numbers.end(), windowNumber);
    return found == numbers.end() ? -1 : found - numbers.begin();
}

bool failSupportWrite(Ref<const ErrorInfo> failure, bool show, Ref<const ErrorInfo>* error) {
    // The alert has to come first, because the error is moved away in the return below.
    if (show)
        platform::Alert::alertWithError(*failure)->runModal();
    return platform::setError(error, std::move(failure));
}

} // namespace

const std::vector<std::int64_t>& windowOrderList() {
    return windowOrderNumbers();
}

void setWindowOrderList(std::vector<std::int64_t> windowNumbers) {
    windowOrderNumbers() = std::move(windowNumbers);
}

int compareWindowsByStackOrder(std::int64_t windowA, std::int64_t windowB) {
    const std::ptrdiff_t a = windowOrderIndex(windowA);
    const std::ptrdiff_t b = windowOrderIndex(windowB);
    // With the list {40, 12, 7}, 12 against 7 compares index 1 with 2 and gives -1; an unlisted 99
    // against 40 compares -1 with 0 and also gives -1.
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || !platform::isValidUtf8(name))
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, the bytes of a non-ASCII letter are negative and would count as
        // below 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || byte < 0x20 || byte == 0x7f;
    });
}

std::optional<std::filesystem::path> applicationSupportFilePath(std::string_view name) {
    if (!isPlainFileName(name))
        return std::nullopt;
    return platform::FileLocations::applicationSupportFolder() / std::filesystem::path(std::string(name));
}

bool writeApplicationSupportFile(std::string_view name, const platform::PlistData& data,
                                 Ref<const ErrorInfo>* error) {
    const std::optional<std::filesystem::path> path = applicationSupportFilePath(name);
    if (!path)
        return failSupportWrite(fileNameError(), true, error);
    std::string reason;
    if (platform::FileReplacement::replaceContents(*path, data, &reason))
        return true;
    // The usual failure is a folder that does not exist yet: make it and try once more.
    if (platform::FileLocations::createFolder(path->parent_path(), &reason) &&
        platform::FileReplacement::replaceContents(*path, data, &reason))
        return true;
    bool firstInRun = false;
    // Made in its own statement so that firstInRun is filled before it is passed on; within one
    // call the order of evaluating arguments is not fixed.
    Ref<const ErrorInfo> failure = applicationSupportFileCreateError(&firstInRun);
    return failSupportWrite(std::move(failure), firstInRun, error);
}
