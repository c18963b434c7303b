#pragma once

#include <cstdint>

// The window controller of a drawing's window.
class VLDDocumentController {
public:
    // The window style bit of a full-screen window.
    static constexpr std::uint64_t kFullScreenWindowMask = std::uint64_t{1} << 14;

    virtual ~VLDDocumentController() = default;

    // Whether the controller's window is in full-screen mode; no without a window.
    bool areWeInFullScreenMode() const {
        return hasWindow() && (windowStyleMask() & kFullScreenWindowMask) != 0;
    }

protected:
    // The controller's window, answered by the window layer.
    virtual bool hasWindow() const { return false; }
    virtual std::uint64_t windowStyleMask() const { return 0; }
};
