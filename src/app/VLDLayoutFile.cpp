/*
 * Writes a property list as XML and reads back the one record that a Kind names. The read function
 * loads at most one byte more than the kind allows and passes the bytes to recordFromData, which
 * checks size, parsing and record in that order. A refusal returns a null value and puts the
 * reason in error if the caller gave one.
 */
#include "app/VLDLayoutFile.h"

#include "foundation/VLDLocalization.h"

#include "platform/PropertyListSerialization.h"

#include <filesystem>
#include <fstream>

using platform::ErrorInfo;
using platform::PlatformErrorCode;
using platform::PlistValue;
using platform::Ref;

namespace VLDLayoutFile {

namespace {

void fail(Ref<const ErrorInfo>* error, const Kind& kind, PlatformErrorCode code, std::string_view reason) {
    if (error)
        *error = ErrorInfo::platform(code, localizedAppString(kind.unreadable), localizedAppString(reason));
}

} // namespace

bool write(const std::string& path, const PlistValue& file, Ref<const ErrorInfo>* error) {
    return platform::PropertyListSerialization::writeFile(path, file, platform::PropertyListFormat::xml,
                                                          error);
}

PlistValue read(const std::string& path, const Kind& kind, Ref<const ErrorInfo>* error) {
    std::error_code ignored;
    // The overload with an error code answers false for a missing path instead of throwing, so
    // that case ends here too.
    if (kind.regularFilesOnly && !std::filesystem::is_regular_file(path, ignored)) {
        fail(error, kind, PlatformErrorCode::fileRead, "The file could not be opened.");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(error, kind, PlatformErrorCode::fileRead, "The file could not be opened.");
        return {};
    }
    // One byte past the limit tells a file that is too large.
    std::string data;
    data.resize(kind.maxFileBytes + 1);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    // A file shorter than the buffer ends the read early and sets the stream's fail state, so
    // gcount and not the stream tells how much arrived.
    data.resize(static_cast<std::size_t>(in.gcount()));
    return recordFromData(data, kind, error);
}

PlistValue recordFromData(std::string_view data, const Kind& kind, Ref<const ErrorInfo>* error) {
    if (data.size() > kind.maxFileBytes) {
        fail(error, kind, PlatformErrorCode::fileRead, kind.tooLarge);
        return {};
    }
    PlistValue root;
    Ref<const ErrorInfo> parseError;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &root, nullptr, &parseError)) {
        // The parser's own error is preferred, being more exact; the kind's general text stands in
        // when it gave none.
        if (error)
            *error = parseError ? parseError
                                : ErrorInfo::platform(PlatformErrorCode::propertyListRead,
                                                      localizedAppString(kind.unreadable));
        return {};
    }
    const PlistValue* record = root.isDictionary() ? root.asDictionary()->find(kind.recordKey) : nullptr;
    if (!record || !record->isDictionary()) {
        fail(error, kind, PlatformErrorCode::propertyListRead, kind.holdsNone);
        return {};
    }
    return *record;
}

} // namespace VLDLayoutFile
