// The program's own pasteboard data (a graphics dictionary as our typed archive stream) pasted into a
// drawing, the same data inserted as another drawing's layers, and the tags repaired. What pastes copies and
// pastes again with as many graphics. The same bytes are also dropped as library rows onto and between the
// rows of a library's name table: a drop moves, pastes or is refused, and the library still reads back.
// And they are dropped on the gradient panel's burst view: taken exactly when their first graphic is a
// path other than a plain rectangle, oval or rounded rectangle, whose outline then normalises to a larger
// side of at most 1.
#include "FuzzDrawing.h"

#include "FuzzPastedTransform.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentFileInsertion.h"
#include "document/VLDDocumentTagRepair.h"
#include "document/VLDLayer.h"
#include "geometry/VLDBezPolar.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibNameDataSource.h"
#include "library/VLDLibPalette.h"
#include "model/VLDGraphic.h"
#include "panels/VLDBurstShapeView.h"

#include "platform/BezierPath.h"
#include "platform/Pasteboard.h"

#include <algorithm>

namespace {

void dropAsLibraryRows(const platform::PlistData& bytes) {
    const platform::Ref<VLDLib> library = platform::make<VLDLib>();
    // The identity the seeds' rows name, so that they move as rows of this library.
    library->setTitleLib("Fuzz Library");
    const platform::Ref<VLDLibPalette> palette = platform::make<VLDLibPalette>(library);
    const platform::Ref<platform::MemoryPasteboard> pasteboard =
        platform::make<platform::MemoryPasteboard>("fuzz rows");
    pasteboard->setData(bytes, VLDLibPresentationView::kLibraryRowsPasteboardType);
    VLDLibNameDataSource& rows = library->dataSourceNameLib();
    fuzz::check(!rows.acceptDrop(*pasteboard, 0, true) || library->libCollectionElement().count() == 0,
                "rows dropped onto a row of an empty library move nothing");
    rows.acceptDrop(*pasteboard, 0, false);
    rows.acceptDrop(*pasteboard, 0, true);
    const platform::Ref<VLDLib> again = platform::make<VLDLib>();
    again->loadPropertyListRepresentation(library->propertyListRepresentation());
    fuzz::check(again->libCollectionElement().count() == library->libCollectionElement().count(),
                "a library that took dropped rows reads back with as many elements");
}

void dropOnBurstView(const platform::PlistData& bytes) {
    const platform::Ref<VLDBurstShapeView> view =
        platform::make<VLDBurstShapeView>(platform::makeRect(0, 0, 180, 110));
    const bool taken = view->dragOperationForData(&bytes, false, true) == platform::DragOperation::copy;
    const platform::Ref<VLDGraphic> lead = VLDBurstShapeView::leadGraphicFromCopyData(bytes);
    fuzz::check(taken == VLDBurstShapeView::canDropBurstGraphic(lead.get()),
                "a burst drop is taken exactly for a path of its own kind");
    view->concludeDragOperation(bytes);
    if (!taken || !lead->bezPath())
        return;
    const platform::Rect bounds = normalizeAndCenter(lead->bezPath()->copy())->bounds();
    const double side = std::max(bounds.size.width, bounds.size.height);
    fuzz::check(!(side > 1 + 1e-6), "a stored burst shape is at most 1 across");
}

} // namespace

VELONMAR_FUZZ_TARGET(paste_data) {
    fuzz::checkPastedTransform(data);
    fuzz::prepareGraphicReads();
    const platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    const platform::PlistData bytes(data.begin(), data.end());
    dropAsLibraryRows(bytes);
    dropOnBurstView(bytes);
    const platform::PlistValue dictionary = document->pasteData().copeePasteDictionaryFromData(&bytes);
    if (dictionary.isNull())
        return;
    const std::vector<platform::Ref<VLDGraphic>> graphics =
        document->pasteData().graphicsFromDocumentDictionary(dictionary);
    if (const std::optional<platform::PlistData> copied =
            document->pasteData().documentCopeePasteDataForGraphics(graphics)) {
        const platform::PlistValue again = document->pasteData().copeePasteDictionaryFromData(&*copied);
        fuzz::check(document->pasteData().graphicsFromDocumentDictionary(again).size() == graphics.size(),
                    "pasted graphics copy and paste again");
    }
    VLDDocumentFileInsertion(*document).loadFileGraphicsWithDict(dictionary);
    VLDDocumentTagRepair(*document).makeIDSUnique();
}
