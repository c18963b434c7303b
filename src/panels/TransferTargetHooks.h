#pragma once

#include <string>
#include <vector>

class VLDDocument;
class VLDLibPalette;

// What the transfer palette asks of the application about the windows it may inspect: the open library
// palettes and the drawing windows, with their titles, and bringing a drawing's window to the front.
// The application installs its answers at start-up; tests install fakes. Main thread only.
class TransferTargetHooks {
public:
    struct DrawingEntry {
        VLDDocument* document = nullptr;
        std::string title;
    };

    virtual ~TransferTargetHooks() = default;
    // The palettes of the open library documents, in the application's document order.
    virtual std::vector<VLDLibPalette*> openLibraryPalettes() const = 0;
    virtual std::string libraryWindowTitle(const VLDLibPalette& palette) const = 0;
    // The visible drawing windows in window order, front first.
    virtual std::vector<DrawingEntry> drawingsOrderArray() const = 0;
    virtual void orderFrontDrawing(VLDDocument& document) = 0;
};

// Null uninstalls; the hooks stay the caller's. Without hooks no library and no drawing window is open.
void installTransferTargetHooks(TransferTargetHooks* hooks);
TransferTargetHooks* transferTargetHooks();
