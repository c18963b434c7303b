#include "library/VLDLibPalette.h"

#include "library/VLDLib.h"

VLDLibPalette::VLDLibPalette(platform::Ref<VLDLib> library) : lib(std::move(library)) {
    lib->setHostPalette(this);
}

VLDLibPalette::~VLDLibPalette() {
    if (lib->hostPalette() == this)
        lib->setHostPalette(nullptr);
}

void VLDLibPalette::refreshAfterRevert() {
    libraryChanged();
}

void VLDLibPalette::libraryChanged() const {
    if (changed)
        changed();
}

void VLDLibPalette::updateFrame() {
    if (reportedFrame)
        lib->setPaletteFrameLib(*reportedFrame);
}

platform::PlistValue VLDLibPalette::returnConfigDict() const {
    return lib->returnConfigDict();
}
