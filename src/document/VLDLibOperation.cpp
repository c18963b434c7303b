#include "document/VLDLibOperation.h"

#include "document/VLDLibDocumentData.h"

void VLDLibOperation::main() {
    platform::PlistData contents;
    platform::Ref<const platform::ErrorInfo> readError;
    platform::PlistValue library;
    if (readContents(&contents, &readError) && libraryFromData(contents, opFileType(), &library, &readError))
        setResult(std::move(library));
    setReadError(std::move(readError));
}
