// Lists of files dropped or copied onto a drawing (one URL a line, as the desktop hands them over): every
// line read is a URL, and every file path taken from one is absolute and whole. The same list dropped on a
// library element's icon button reads at most a local file and leaves no icon it could not read.
#include "FuzzTarget.h"

#include "canvas/pasteboard/CanvasPasteboardHooks.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibNameGraphicView.h"
#include "library/VLDLibNameIconButton.h"
#include "library/VLDLibNameView.h"
#include "library/VLDLibPalette.h"
#include "model/VLDGraphic.h"

#include "platform/Pasteboard.h"

namespace {

void dropOnIconButton(platform::Pasteboard& pasteboard) {
    static const platform::Ref<VLDLib> library = [] {
        const platform::Ref<VLDLib> made = platform::make<VLDLib>();
        made->libCollectionElement().addLibElement(
            VLDLibGraphicElement::withGraphic(nullptr, std::string("Icon holder"), nullptr));
        return made;
    }();
    static const platform::Ref<VLDLibPalette> palette = platform::make<VLDLibPalette>(library);
    VLDLibNameView& names = palette->libNameView();
    names.selectLibElement(0);
    VLDLibElement* focus = names.focusElement();
    if (!focus)
        return;
    focus->setIconLibElement(nullptr);
    names.nameGraphicView().iconButtonLibNameGraphicView().pasteIconWithFilenamesPasteboard(pasteboard);
    if (const VLDGraphic* icon = focus->iconLibElement())
        fuzz::check(icon->className() == "VLDImage", "a dropped file becomes a picture or nothing");
}

} // namespace

VELONMAR_FUZZ_TARGET(dropped_files) {
    static const platform::Ref<platform::Pasteboard> pasteboard =
        platform::Pasteboard::pasteboardWithName(platform::kDragPasteboardName);
    pasteboard->clearContents();
    if (!pasteboard->setData(platform::Pasteboard::Data(data.begin(), data.end()),
                             platform::kPasteboardTypeFileURL))
        return;
    for (const std::string& line : linesOnPasteboard(*pasteboard, platform::kPasteboardTypeFileURL)) {
        fuzz::check(!line.empty() && line.front() != '#', "comments and empty lines are passed over");
        fuzz::check(line.find_first_of("\r\n") == std::string::npos, "a line holds no line end");
        if (const std::optional<std::string> path = pathOfFileURL(line)) {
            fuzz::check(!path->empty() && path->front() == '/', "a file's path is absolute");
            fuzz::check(path->find('\0') == std::string::npos, "a file's path holds no zero byte");
        }
    }
    dropOnIconButton(*pasteboard);
}
