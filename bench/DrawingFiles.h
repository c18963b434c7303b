#pragma once

#include "DrawingGenerator.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocumentDictionary.h"

#include "platform/Clock.h"
#include "platform/OperationQueue.h"
#include "platform/RunLoop.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// The generated drawing written in the program's three formats into a folder of its own, and the
// headless staged open that the benchmarks time.

// A folder removed when the program ends.
struct GeneratedFolder {
    std::filesystem::path path;
    ~GeneratedFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// "drawing.vmdraw", "drawing.vmddata" and "drawing.vmdbundle" of document in folder.
inline bool writeDrawingFiles(VLDDocument& document, const std::filesystem::path& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made)
        return false;
    const DocumentSaveSettings settings;
    for (const std::int32_t type : {kDocumentTypeGraphic, kDocumentTypeBinary}) {
        platform::PlistData data;
        if (!documentDataWithDictionary(documentDictionaryForDocument(document, true, settings), type, &data,
                                        nullptr))
            return false;
        std::ofstream out(folder / ("drawing." + *extensionForDocumentType(type)), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out)
            return false;
    }
    return writeDocumentBundle(document, folder / "drawing.vmdbundle", settings, {}, nullptr);
}

inline std::filesystem::path drawingFile(const std::filesystem::path& folder, std::int32_t type) {
    return folder / ("drawing." + *extensionForDocumentType(type));
}

// Opens the drawing at path as the application does without a window: read, settings, every layer built
// and installed, the load ended. Null when the read failed or the load ended with an error. The main run
// loop must run on a test clock (the load's checks are moved on by hand).
inline platform::Ref<VLDDocument> openDrawingFully(const std::filesystem::path& path, std::int32_t type) {
    platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    document->setFileURL(path.string());
    if (!document->readFromURL(path.string(), *typeNameForDocumentType(type), nullptr))
        return nullptr;
    document->makeWindowControllers();
    document->prepareLayers();
    while (document->docLoadPhase() != VLDDocument::kDocLoadPhaseLoaded) {
        document->docOperationQueue().waitUntilAllOperationsAreFinished();
        platform::RunLoop::main().advance(1.0);
        if (document->docLoadPhase() == VLDDocument::kDocLoadPhaseHiddenLayersPending &&
            !document->otherDataPackets().empty())
            for (const platform::Ref<VLDLayer>& layer : std::vector(document->layers()))
                document->checkNeedLayer(layer.get());
    }
    return document->docLoadError() ? nullptr : document;
}

// A line of the process's status in kilobytes: "VmHWM" the peak resident memory (which resetting lets
// one open be measured), "VmRSS" the resident memory now.
inline long statusKilobytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0 && line.size() > field.size() && line[field.size()] == ':')
            return std::stol(line.substr(field.size() + 1));
    return 0;
}

inline void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}
