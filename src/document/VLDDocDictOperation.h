#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Operation.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <string>

// The background read of one drawing file (an XML or binary property list, or a typed archive stream)
// into a document dictionary that has passed the version test. Its results are written only while it
// runs; the main thread reads them after it has finished.
class VLDDocDictOperation : public platform::Operation {
public:
    VLDDocDictOperation(std::int32_t fileType, platform::PlistData contents, std::string fileURL = {});

    std::int32_t opFileType() const { return type; }
    const std::string& opFileURL() const { return url; }
    // Null until read, and after a failed read.
    const platform::PlistValue& docDict() const { return dictionary; }
    const platform::Ref<const platform::ErrorInfo>& docDictionaryError() const { return error; }

protected:
    void main() override;

private:
    std::int32_t type;
    platform::PlistData data;
    std::string url;
    platform::PlistValue dictionary;
    platform::Ref<const platform::ErrorInfo> error;
};
