#include "document/VLDDocument.h"

#include "document/DocumentFakes.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDBezPathArchive.h"

#include "platform/Alert.h"
#include "platform/BezierPath.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// A store read back from a file in which one large stored path is placed at many rects of their own,
// each placing charged against the bound until the store refuses.
Ref<VLDArchiveStore> storePastItsBound() {
    const Ref<platform::BezierPath> zigzag = platform::BezierPath::path();
    zigzag->moveTo({0, 0});
    for (int i = 1; i < 20000; ++i)
        zigzag->lineTo({i * 0.5, (i % 7) * 3.25 + (i % 2) * 11});
    auto written = platform::make<VLDArchiveStore>();
    auto archive = makeArchiveTarget<VLDBezPathArchive>(*zigzag);
    EXPECT_TRUE(archive->normalizeBezierPath());
    archive->setArchiveStoreRef(written.get());
    const PlistValue reference = archive->propertyListRepresentation();

    auto store = platform::make<VLDArchiveStore>();
    store->loadPropertyListRepresentation(written->propertyListRepresentation());
    const platform::Rect rect = platform::rectFromString(reference["VLDScaleRect"].stringValue());
    for (int k = 0; k < 1500 && !store->expansionError(); ++k) {
        PlistDictionary moved = *reference.asDictionary();
        moved.set("VLDScaleRect", PlistValue::string(platform::stringFromRect(platform::makeRect(
                                      rect.origin.x + k, rect.origin.y, rect.size.width, rect.size.height))));
        auto reader = makeArchiveTarget<VLDBezPathArchive>();
        reader->setArchiveStoreRef(store.get());
        reader->loadPropertyListRepresentation(PlistValue::dictionary(std::move(moved)));
    }
    EXPECT_TRUE(store->expansionError());
    return store;
}

} // namespace

// Graphics past the bound were built empty: the drawing tells why once and lets go of its file, so that
// no save can write the empty graphics over it.
TEST(VLDStoredEntryExpansion, AReadPastTheBoundLetsGoOfItsFile) {
    FakeDocumentAppHooks services;
    const Ref<VLDDocument> document =
        documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
    document->setFileURL("/nowhere/Many.vmdraw");
    int told = 0;
    answerAlertsWith([&told](const platform::Alert&) {
        ++told;
        return platform::kAlertFirstButtonReturn;
    });
    const Ref<VLDArchiveStore> store = storePastItsBound();
    document->setDocLoadingArchiveStore(store.get());
    // The view may ask again while it draws: the drawing is told once.
    document->checkLayersReady();
    document->checkLayersReady();
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce();
    answerAlertsWith(nullptr);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(document->fileURL().empty());
    EXPECT_TRUE(document->isDocumentEdited());
    document->setDocLoadingArchiveStore(nullptr);
}
