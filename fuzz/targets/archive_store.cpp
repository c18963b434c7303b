// Stored paths and attributed strings read through the archive store, as a drawing keeps them:
// {"Store": the store's list, "Paths": path references, "Texts": attributed-string lists}. What reads
// is written through a fresh store and reads back with the same elements and text.
#include "FuzzTarget.h"

#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDAttrStrArchive.h"
#include "foundation/VLDBezPathArchive.h"
#include "platform/PropertyListSerialization.h"

#include <vector>

using namespace platform;

namespace {

// What one document yields, in list order. Entries may be null where an archive produced nothing;
// writeDocument drops those.
struct Contents {
    std::vector<Ref<BezierPath>> paths;
    std::vector<Ref<const AttributedString>> texts;
};

// Rebuilds the contents in two stages: the store is loaded first, then each reference is read by
// an archive pointed at that store. A missing or mistyped list counts as empty.
Contents readDocument(const PlistValue& document) {
    auto store = make<VLDArchiveStore>();
    store->loadPropertyListRepresentation(document["Store"]);
    Contents contents;
    if (const PlistArray* paths = document["Paths"].asArray())
        for (const PlistValue& reference : *paths) {
            auto archive = makeArchiveTarget<VLDBezPathArchive>();
            // Set before loading, so the archive has the store at hand when it reads its
            // reference.
            archive->setArchiveStoreRef(store.get());
            archive->loadPropertyListRepresentation(reference);
            contents.paths.push_back(archive->bezierPath());
        }
    if (const PlistArray* texts = document["Texts"].asArray())
        for (const PlistValue& list : *texts) {
            VLDAttrStrArchive archive;
            archive.setArchiveStoreRef(store.get());
            archive.loadPropertyListRepresentation(list);
            contents.texts.push_back(archive.attrStr());
        }
    return contents;
}

// The paths that can be stored, and every text, written through one store.
PlistValue writeDocument(const Contents& contents, Contents* written) {
    // Starts empty, so the output holds nothing carried over from the store that was read.
    auto store = make<VLDArchiveStore>();
    PlistArray paths, texts;
    for (const Ref<BezierPath>& path : contents.paths) {
        if (!path)
            continue;
        auto archive = makeArchiveTarget<VLDBezPathArchive>(*path);
        // A path that cannot be normalised is left out of both the output and written.
        if (!archive->normalizeBezierPath())
            continue;
        archive->setArchiveStoreRef(store.get());
        paths.push_back(archive->propertyListRepresentation());
        // Recorded only once its representation is in the list, which keeps both in step: of three
        // paths with a null second, two are stored and two recorded, so index 1 means the third
        // path in each.
        written->paths.push_back(path);
    }
    for (const Ref<const AttributedString>& text : contents.texts) {
        if (!text)
            continue;
        VLDAttrStrArchive archive;
        archive.setAttrStr(text);
        archive.setArchiveStoreRef(store.get());
        texts.push_back(archive.propertyListRepresentation());
        written->texts.push_back(text);
    }
    // The store is represented after both loops, when every archive has had its chance to add to
    // it.
    return PlistValue::dictionary({{"Store", store->propertyListRepresentation()},
                                   {"Paths", PlistValue::array(std::move(paths))},
                                   {"Texts", PlistValue::array(std::move(texts))}});
}

} // namespace

// Reads the input, writes what came out, and reads that again. The first read is not judged, since
// arbitrary bytes may give nulls or nothing; only the document written here must come back whole.
VELONMAR_FUZZ_TARGET(archive_store) {
    PlistValue document;
    if (!PropertyListSerialization::propertyListFromData(data, &document, nullptr, nullptr))
        return;
    Contents written;
    const PlistValue again = writeDocument(readDocument(document), &written);
    const Contents back = readDocument(again);
    // Equal counts make the shared index below valid for both lists, as a failed check does not
    // return.
    fuzz::check(back.paths.size() == written.paths.size(), "every stored path reads back");
    for (std::size_t i = 0; i < back.paths.size(); ++i)
        fuzz::check(back.paths[i] && back.paths[i]->elementCount() == written.paths[i]->elementCount(),
                    "a stored path reads back with its elements");
    fuzz::check(back.texts.size() == written.texts.size(), "every stored text reads back");
    // Texts are compared by characters alone; differing attributes would pass.
    for (std::size_t i = 0; i < back.texts.size(); ++i)
        fuzz::check(back.texts[i] && back.texts[i]->string() == written.texts[i]->string(),
                    "a stored text reads back with its characters");
}
