// The program's own pasteboard data (a graphics dictionary as our typed archive stream) pasted into a
// drawing, the same data inserted as another drawing's layers, and the tags repaired. What pastes copies and
// pastes again with as many graphics.
#include "FuzzDrawing.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphic.h"

VELONMAR_FUZZ_TARGET(paste_data) {
    fuzz::prepareGraphicReads();
    const platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    const platform::PlistData bytes(data.begin(), data.end());
    const platform::PlistValue dictionary = document->copeePasteDictionaryFromData(&bytes);
    if (dictionary.isNull())
        return;
    const std::vector<platform::Ref<VLDGraphic>> graphics =
        document->graphicsFromDocumentDictionary(dictionary);
    if (const std::optional<platform::PlistData> copied =
            document->documentCopeePasteDataForGraphics(graphics)) {
        const platform::PlistValue again = document->copeePasteDictionaryFromData(&*copied);
        fuzz::check(document->graphicsFromDocumentDictionary(again).size() == graphics.size(),
                    "pasted graphics copy and paste again");
    }
    document->loadFileGraphicsWithDict(dictionary);
    document->makeIDSUnique();
}
