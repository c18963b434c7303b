// What a library palette takes in: the first byte picks one of the pasteboard types a library reads (rows
// of another library, copied graphics, attribute values, tools), the rest is that type's data. The
// library then writes its dictionary and reads it back with as many elements.
#include "FuzzDrawing.h"

#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElementView.h"
#include "library/VLDLibPalette.h"

#include "platform/Pasteboard.h"

VELONMAR_FUZZ_TARGET(library_paste) {
    fuzz::prepareGraphicReads();
    if (data.empty())
        return;
    const std::vector<std::string>& types = VLDLibPresentationView::dragTypesAllowedLibPresentationView();
    const std::string& type = types[data[0] % types.size()];
    const platform::Ref<VLDLib> library = platform::make<VLDLib>();
    const platform::Ref<VLDLibPalette> palette = platform::make<VLDLibPalette>(library);
    const platform::Ref<platform::MemoryPasteboard> pasteboard =
        platform::make<platform::MemoryPasteboard>("fuzz");
    pasteboard->setData(platform::PlistData(data.begin() + 1, data.end()), type);
    palette->libElementView().pasteGraphicsWithPasteboard(*pasteboard, VLDLibPresentationView::kNotFound);
    const platform::Ref<VLDLib> again = platform::make<VLDLib>();
    again->loadPropertyListRepresentation(library->propertyListRepresentation());
    fuzz::check(again->libCollectionElement().count() == library->libCollectionElement().count(),
                "a pasted library reads back with as many elements");
}
