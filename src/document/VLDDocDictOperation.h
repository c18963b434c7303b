#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Operation.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VLDImportReport;
class VLDLayer;
namespace platform {
class FileWrapper;
}

// The background read of one drawing file (an XML or binary property list, or a typed archive stream)
// into a document dictionary that has passed the version test. Its results are written only while it
// runs; the main thread reads them after it has finished.
class VLDDocDictOperation : public platform::Operation {
public:
    VLDDocDictOperation(std::int32_t fileType, platform::PlistData contents, std::string fileURL = {});
    // Reads the wrapper's contents when it runs, not before.
    VLDDocDictOperation(std::int32_t fileType, platform::Ref<platform::FileWrapper> fileWrapper,
                        std::string fileURL = {});
    ~VLDDocDictOperation() override;

    std::int32_t opFileType() const { return type; }
    const std::string& opFileURL() const { return url; }
    // Null until read, and after a failed read.
    const platform::PlistValue& docDict() const { return dictionary; }
    const platform::Ref<const platform::ErrorInfo>& docDictionaryError() const { return error; }
    // The names the read gave layers that shared a name with an earlier layer; empty until read.
    const std::vector<std::string>& renamedLayers() const { return renamed; }
    // What an import left out of its file, told to the user once the drawing shows; null for a read
    // that leaves nothing out, and until read.
    const platform::Ref<const VLDImportReport>& importReport() const { return report; }
    // For a package's layer file: the layer's name as the package's drawing file lists it, which the
    // dictionary read takes in place of its own. Set before the read is queued.
    void setLayerName(std::optional<std::string> name) { layerName = std::move(name); }

    // For a layer whose build has taken it (its dictionary, or one sharing its storage): the tree read
    // keeps the layer's settings but lets go of its graphics, so that the build alone holds them and frees
    // them once built. Only on the main thread, after the read has finished.
    void letGoOfLayerGraphics(const platform::PlistValue& layer);
    // For an import that made its layers as it read, its layer entries holding their settings alone: the
    // layer made for the entry (the dictionary's own, or one sharing its storage), handed over once, so
    // that the build that takes it alone holds its graphics; null for any other entry. Only on the main
    // thread, after the read has finished.
    platform::Ref<VLDLayer> takeMadeLayer(const platform::PlistValue& layer);
    // The entry as a whole layer dictionary, its made layer's graphics written into it, for whoever asks
    // for the dictionary of a layer not built yet; the entry itself when no made layer stands beside it.
    platform::PlistValue layerDictionaryWithMadeGraphics(const platform::PlistValue& layer) const;
    // Whether the read made its layers so (an import), also once their builds have taken them.
    bool madeItsLayers() const { return !madeLayers.empty(); }
    // Whether the builds remake the made layers' graphics through their stored forms rather than take
    // them as they are.
    bool remakesMadeGraphics() const { return remakesMade; }

    // Reading section
    // Reads now on the calling thread, leaving the operation's own results alone: the dictionary, or
    // null with the error.
    platform::PlistValue readDocDictNow(platform::Ref<const platform::ErrorInfo>* readError,
                                        std::vector<std::string>* renamedLayers = nullptr) const;

protected:
    void main() override;
    // The file's bytes; false with the file-read error when there are none. Given why (a reason found
    // already), nothing is read: the file-read error is set with that reason.
    bool readContents(platform::PlistData* contents, platform::Ref<const platform::ErrorInfo>* readError,
                      platform::Ref<const platform::ErrorInfo> why = nullptr) const;
    // For the import operations: their results, set while they run.
    void setResult(platform::PlistValue value) { dictionary = std::move(value); }
    // The same with the layers made for the entries of its layer list, one for each in order; with remake
    // false, their graphics join the drawing as they are.
    void setResult(platform::PlistValue value, std::vector<platform::Ref<VLDLayer>> layers,
                   bool remake = true);
    void setReadError(platform::Ref<const platform::ErrorInfo> value) { error = std::move(value); }
    // Keeps the report when it holds anything, and tells it in one line on the standard error too.
    void setImportReport(platform::Ref<const VLDImportReport> value);

private:
    std::int32_t type;
    platform::PlistData data;
    platform::Ref<platform::FileWrapper> wrapper;
    std::string url;
    platform::PlistValue dictionary;
    platform::Ref<const platform::ErrorInfo> error;
    platform::Ref<const VLDImportReport> report;
    std::vector<std::string> renamed;
    std::optional<std::string> layerName;
    // Beside the layer list's entries until their builds take them.
    std::vector<platform::Ref<VLDLayer>> madeLayers;
    bool remakesMade = true;
};
