/*
 * Reads files and drawing folders from disk under a byte cap, turns their contents into a
 * property-list dictionary and limits how long the process may run. For a single file,
 * readPluginFile gets the bytes, and drawingDictionaryFromData or libraryDictionaryFromData can
 * then decode them, both through decodeDictionary. A drawing folder takes its own way through
 * bundleDictionaryFromPath, while readBundleMember fetches one file out of it. Failure is reported
 * as false, usually with a sentence in message. The alarm is the one piece of state that outlasts
 * a call, and it belongs to the whole process.
 */
#include "plugins/common/PluginFileReading.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocumentDictionary.h"

#include "platform/ArchiveStream.h"
#include "platform/ErrorInfo.h"
#include "platform/PropertyListSerialization.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes the most specific text there is: failure reason, then description, then fallback. Empty
// texts count as missing. The fallback must not be null, since it becomes a std::string.
std::string errorText(const platform::Ref<const platform::ErrorInfo>& error, const char* fallback) {
    if (error && !error->failureReason().empty())
        return error->failureReason();
    if (error && !error->description().empty())
        return error->description();
    return fallback;
}

// A property list, or our typed archive when binary, whose root is a dictionary.
bool decodeDictionary(std::span<const std::uint8_t> bytes, bool binary, platform::PlistValue* dictionary,
                      std::string* message, const char* fallback) {
    platform::Ref<const platform::ErrorInfo> error;
    // Empty input never reaches a decoder; error then stays null and the fallback becomes the
    // message.
    const bool read = !bytes.empty() && (binary ? platform::unarchiveValue(bytes, dictionary, &error)
                                                : platform::PropertyListSerialization::propertyListFromData(
                                                      bytes, dictionary, nullptr, &error));
    // Input can decode well and still have an array or a string as its root. That is refused too,
    // and the output is reset so that no value of the wrong kind stays behind.
    if (read && dictionary->isDictionary())
        return true;
    *dictionary = {};
    *message = errorText(error, fallback);
    return false;
}

// The signal can interrupt the program in the middle of an allocation or a buffered print. _exit
// therefore skips exit handlers and stdio flushing, so output still buffered is lost. Status 3
// keeps a timeout apart from the 0, 1 and 2 that the metadata command returns itself.
void endRunOnTimeLimit(int) {
    static const char text[] = "The file took too long to read.\n";
    // Only async-signal-safe calls here.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(3);
}

} // namespace

bool isPluginBundle(const std::string& path) {
    std::error_code failure;
    // The comparison is case-sensitive. The error code overload makes a missing or unreachable
    // path answer false instead of throwing.
    return pathExtension(path) == kPluginBundleExtension && std::filesystem::is_directory(path, failure);
}

bool bundleDictionaryFromPath(const std::string& path, platform::PlistValue* dictionary, std::string* message,
                              std::size_t maxBytes) {
    if (!isPluginBundle(path)) {
        *message = "The file is no drawing folder.";
        return false;
    }
    // The members are counted before any is read, so a huge folder is refused as a huge file is.
    std::uintmax_t total = 0;
    std::error_code failure;
    // A folder that cannot be opened gives an iterator equal to end and sets failure, so the loop
    // is skipped and the test below reports it.
    for (std::filesystem::directory_iterator entry(path, failure), end; !failure && entry != end;
         entry.increment(failure))
        if (entry->is_regular_file(failure))
            total += entry->file_size(failure);
    // The shift turns bytes into whole megabytes for the message: the default cap of 256 << 20
    // bytes prints as 256.
    if (failure || total > maxBytes) {
        *message = failure ? "The drawing folder could not be read."
                           : "The drawing folder is larger than the " + std::to_string(maxBytes >> 20) +
                                 " MB read here.";
        return false;
    }
    ReadBundle bundle;
    platform::Ref<const platform::ErrorInfo> error;
    // The dictionary is assigned only after this succeeds, so a refused folder leaves the caller's
    // value as it was.
    if (!readDocumentBundle(path, &bundle, &error)) {
        *message = "The drawing folder holds no readable drawing.";
        return false;
    }
    *dictionary = documentDictionaryFromBundle(bundle);
    return true;
}

bool readBundleMember(const std::string& path, std::string_view folder, std::string_view name,
                      platform::PlistData* bytes) {
    // Each step must stay inside the drawing folder: a link in it never leads a reader elsewhere.
    if (!bundleMemberInside(path, folder))
        return false;
    // The second check starts from the inner folder, so it relies on the first one having accepted
    // that folder.
    const std::filesystem::path inner = std::filesystem::path(path) / std::string(folder);
    if (!bundleMemberInside(inner, name))
        return false;
    // The text is dropped: callers of this function learn only whether the member was read, under
    // the default size cap.
    std::string message;
    return readPluginFile((inner / std::string(name)).string(), bytes, &message);
}

// Refusals before the first read leave bytes untouched. A failure during reading can leave part of
// the file in it, so its content counts only when the result is true.
bool readPluginFile(const std::string& path, platform::PlistData* bytes, std::string* message,
                    std::size_t maxBytes) {
    // Opened without blocking, so a pipe cannot stall the open; refused below unless it is a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *message = "The file could not be opened: " + std::string(std::strerror(errno)) + ".";
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    // If fstat failed, info holds nothing useful and S_ISREG is not evaluated. From here on errors
    // set ok instead of returning, so that every path reaches the close below.
    if (!ok || !S_ISREG(info.st_mode)) {
        *message = "The file is not a regular file.";
        ok = false;
    } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        *message = "The file is larger than the " + std::to_string(maxBytes >> 20) + " MB read here.";
        ok = false;
    } else {
        bytes->clear();
        // The size was checked against the cap just above, so this allocation is bounded. It is
        // only a hint: the loop reads until end of file, whatever size was reported.
        bytes->reserve(static_cast<std::size_t>(info.st_size));
        std::uint8_t buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            // An interrupted read has delivered nothing and is simply repeated.
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got < 0) {
                *message = "The file could not be read: " + std::string(std::strerror(errno)) + ".";
                ok = false;
                break;
            }
            if (got == 0)
                break;
            // A file that grows while it is read is held to the same cap.
            if (bytes->size() + static_cast<std::size_t>(got) > maxBytes) {
                *message = "The file is larger than the " + std::to_string(maxBytes >> 20) + " MB read here.";
                ok = false;
                break;
            }
            bytes->insert(bytes->end(), buffer, buffer + got);
        }
    }
    ::close(fd);
    return ok;
}

bool drawingDictionaryFromData(std::span<const std::uint8_t> bytes, std::int32_t documentType,
                               platform::PlistValue* dictionary, std::string* message) {
    // Refused before any decoding, so dictionary keeps its old value here, whereas a failed decode
    // empties it.
    if (documentType != kDocumentTypeGraphic && documentType != kDocumentTypeBinary) {
        *message = "The file is no drawing.";
        return false;
    }
    // Decoded as they stand, without the program's repairs on opening (renaming namesake layers): what the
    // file holds is what is shown and indexed.
    return decodeDictionary(bytes, documentType == kDocumentTypeBinary, dictionary, message,
                            "The file is no readable drawing.");
}

bool libraryDictionaryFromData(std::span<const std::uint8_t> bytes, bool binary,
                               platform::PlistValue* dictionary, std::string* message) {
    return decodeDictionary(bytes, binary, dictionary, message, "The file is no readable library.");
}

void startPluginTimeLimit(unsigned seconds) {
    // The handler goes in before the alarm is set; the default action of SIGALRM would end the
    // process without the message. A process has one alarm, so a later call restarts the limit,
    // and 0 seconds cancels it.
    std::signal(SIGALRM, endRunOnTimeLimit);
    ::alarm(seconds);
}

std::string fileNameWithoutExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last dot counts, and a leading one belongs to the name: "/x/plan.v2.vmd" gives
    // "plan.v2", while ".hidden" stays whole.
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

std::string pathExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "/a.b/plan" has no extension. Without a
    // slash, npos + 1 wraps to 0, and the last test then also catches ".hidden", just as it does
    // "/x/.hidden".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
        return {};
    return path.substr(dot + 1);
}
