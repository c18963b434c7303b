#pragma once

#include "platform/Document.h"
#include "platform/ErrorInfo.h"

#include <optional>
#include <string>

class VLDDocDataPacket;
class VLDLib;
class VLDLibPalette;
namespace platform {
class FileWrapper;
class OperationQueue;
} // namespace platform

// A library of reusable graphics opened as a document of its own, beside the drawings. It owns the
// library model and the library's palette, reads its file in the background on its own queue, saves it
// as an XML property list or a typed archive stream by type, and keeps the library's title, folder and
// type in step with its file. Main thread only; only the read itself runs off it.
class VLDLibDocument : public platform::Document {
public:
    // A document with a new library created now; no read, palette or queue.
    VLDLibDocument();
    // The same with the library's type set to the code of typeName; null with the error for a type name
    // that names no library form.
    static platform::Ref<VLDLibDocument> initWithType(const std::string& typeName,
                                                      platform::Ref<const platform::ErrorInfo>* error);
    // Tells the palette that it has no document any more.
    ~VLDLibDocument() override;

    // The pending read's error, waiting for the read; null without one.
    platform::Ref<const platform::ErrorInfo> documentReadError() const;
    // With a location, the library's title becomes the file name without its extension, its folder the
    // file's folder and its type the code of the file's extension.
    void loadPathAndTitleWithURL(const std::optional<std::string>& url);
    // The same with the pending read's location, when there is a read and a library.
    void loadPathAndTitle();
    void setFileURL(std::string url) override;

    // Loads the library from the pending read (waiting for it), makes the palette, tells it its
    // document and lets the read go.
    void makeWindowControllers();
    // The library; while a read is pending it is first loaded from the read.
    VLDLib& vldLib();
    VLDLibPalette* libPalette() const { return palette.get(); }
    // Whether a read waits to be loaded into the library.
    bool readPending() const { return packet != nullptr; }

    bool autosavesInPlace() const override { return true; }
    // A regular file holding the library in the form of typeName; null with the archive-preparation error
    // for any other type.
    platform::Ref<platform::FileWrapper>
    fileWrapperOfType(const std::string& typeName, platform::Ref<const platform::ErrorInfo>* error) override;
    // Starts the background read of the file: refused (false, without an error) during the launch when
    // the user holds Shift or the preferences were just reset; false for a type with no library read.
    bool readFromFileWrapper(const platform::Ref<platform::FileWrapper>& fileWrapper,
                             const std::string& typeName, platform::Ref<const platform::ErrorInfo>* error);
    bool readFromURL(const std::string& fileURL, const std::string& fileType,
                     platform::Ref<const platform::ErrorInfo>* error) override;
    // Empties the library, then reads the file again; the read stays pending until the library is asked
    // for.
    bool revertToContentsOfURL(const std::string& fileURL, const std::string& fileType,
                               platform::Ref<const platform::ErrorInfo>* error) override;

private:
    // Loads the pending read's dictionary into the library.
    void loadLibraryFromPacket();

    platform::Ref<platform::OperationQueue> queue;
    platform::Ref<VLDDocDataPacket> packet;
    platform::Ref<VLDLib> lib;
    platform::Ref<VLDLibPalette> palette;
};
