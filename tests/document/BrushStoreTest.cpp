// Brushes in saved drawings: a drawing written with a store keeps each distinct brush once and its paths
// refer to it, drawings that hold every path's brush whole (as they were written before) open with the
// same brushes, and a brush entry that names nothing leaves its path without a brush.

#include "document/DocumentOpeningFixtures.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDLayer.h"
#include "effects/VLDBrush.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "shapes/VLDBezier.h"

#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

std::vector<const VLDBezier*> documentPaths(const VLDDocument& document) {
    std::vector<const VLDBezier*> paths;
    for (const Ref<VLDLayer>& layer : document.layers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            if (const auto* path = dynamic_cast<const VLDBezier*>(graphic.get()))
                paths.push_back(path);
    return paths;
}

const VLDBrush& brushOf(const VLDBezier& path) {
    const auto* brush = dynamic_cast<const VLDBrush*>(path.brush().get());
    EXPECT_TRUE(brush);
    static const Ref<const VLDBrush> none = VLDBrush::sharedDefaultDefault();
    return brush ? *brush : *none;
}

// Every path's brush entry in a saved drawing's layers, in order.
std::vector<PlistValue> storedBrushEntries(const PlistValue& drawing) {
    std::vector<PlistValue> entries;
    if (const platform::PlistArray* layers = drawing[kDocDictLayersListKey].asArray())
        for (const PlistValue& layer : *layers)
            if (const platform::PlistArray* graphics = layer["GraphicsList"].asArray())
                for (const PlistValue& graphic : *graphics)
                    entries.push_back(graphic["VlBezBrush"]);
    return entries;
}

class BrushStoreTest : public DocumentOpeningTest {
protected:
    BrushStoreTest() { registerGraphicClasses(); }

    // The drawing of one path per brush type, as its brushes were first written by hand.
    Ref<VLDDocument> handWritten() {
        Ref<VLDDocument> document =
            open(std::filesystem::path(VELONMAR_FIXTURES_DIR) / "canvas" / "brush-paths.vmdraw",
                 kDocumentTypeGraphic);
        EXPECT_TRUE(document);
        if (document)
            loadFully(*document);
        return document;
    }
};

} // namespace

// Drawings saved while every path held its brush whole, in the form that keeps shared values in a store,
// open with the brushes they were saved with: equal values, drawn over the same bounds.
TEST_F(BrushStoreTest, DrawingsWithBrushesWrittenWholeOpenTheSame) {
    const Ref<VLDDocument> original = handWritten();
    ASSERT_TRUE(original);
    const std::vector<const VLDBezier*> expected = documentPaths(*original);
    ASSERT_EQ(expected.size(), 9u);
    for (const auto& [name, type] : {std::pair{"brushes-stored-whole.vmdraw", kDocumentTypeGraphic},
                                     std::pair{"brushes-stored-whole.vmddata", kDocumentTypeBinary}}) {
        SCOPED_TRACE(name);
        const Ref<VLDDocument> document = open(fixture(name), type);
        ASSERT_TRUE(document);
        loadFully(*document);
        const std::vector<const VLDBezier*> paths = documentPaths(*document);
        ASSERT_EQ(paths.size(), expected.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const VLDBrush& brush = brushOf(*paths[i]);
            SCOPED_TRACE(VLDBrush::brushTypeName(brush.brushType(), false).value_or("?"));
            EXPECT_TRUE(brush.brushIsOn());
            EXPECT_TRUE(brush.targetMatches(brushOf(*expected[i])));
            EXPECT_EQ(brush.immutablePropertyList(), brushOf(*expected[i]).immutablePropertyList());
            EXPECT_EQ(paths[i]->hiddenBounds(), expected[i]->hiddenBounds());
        }
    }
}

// With a store, every path refers to its brush by index and equal brushes (equal values, not the same
// object) are kept once; reading back gives the paths of one entry one shared brush. Without a store
// (the default form) the brushes are written whole.
TEST_F(BrushStoreTest, EqualBrushesAreKeptOnceAndSharedWhenRead) {
    const Ref<VLDDocument> document = handWritten();
    ASSERT_TRUE(document);
    for (const VLDBezier* path : documentPaths(*document)) {
        const Ref<VLDGraphic> twin = path->copy();
        auto& twinPath = dynamic_cast<VLDBezier&>(*twin);
        twinPath.setBrush(VLDBrush::withImmutablePropertyList(brushOf(*path).immutablePropertyList()));
        ASSERT_NE(twinPath.brush().get(), path->brush().get());
        document->addGraphic(twin);
    }
    const std::vector<const VLDBezier*> saved = documentPaths(*document);
    ASSERT_EQ(saved.size(), 18u);

    const std::filesystem::path file = scratch / "shared.vmdraw";
    {
        const ThreadWritingForm form(kReverseCompatibleMobileFriendly);
        ASSERT_TRUE(document->saveToURL(file.string(), typeName(kDocumentTypeGraphic), nullptr));
    }
    PlistValue drawing;
    ASSERT_TRUE(platform::PropertyListSerialization::readFile(file.string(), &drawing, nullptr, nullptr));
    const std::vector<PlistValue> entries = storedBrushEntries(drawing);
    ASSERT_EQ(entries.size(), 18u);
    std::map<std::string, int> references;
    for (const PlistValue& entry : entries) {
        ASSERT_TRUE(entry.isString()) << "a path's brush is a store index";
        ++references[std::string(entry.stringValue())];
    }
    EXPECT_EQ(references.size(), 9u);
    for (const auto& [index, count] : references)
        EXPECT_EQ(count, 2) << index;
    const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
    store->loadPropertyListRepresentation(drawing[kDocDictArchiveMatchStoreKey]);
    for (const auto& [index, count] : references)
        EXPECT_TRUE(platform::refCast<const VLDBrush>(
            store->objectWithClass(VLDBrush::kClassName, PlistValue::string(index))))
            << index;

    const Ref<VLDDocument> reopened = open(file, kDocumentTypeGraphic);
    ASSERT_TRUE(reopened);
    loadFully(*reopened);
    const std::vector<const VLDBezier*> read = documentPaths(*reopened);
    ASSERT_EQ(read.size(), saved.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_TRUE(brushOf(*read[i]).targetMatches(brushOf(*saved[i]))) << i;
        EXPECT_EQ(read[i]->hiddenBounds(), saved[i]->hiddenBounds()) << i;
    }
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(read[i]->brush().get(), read[i + 9]->brush().get()) << "one brush for one entry, " << i;

    const std::filesystem::path plain = scratch / "plain.vmdraw";
    {
        const ThreadWritingForm form(kReverseCompatibleDefault);
        ASSERT_TRUE(document->saveToURL(plain.string(), typeName(kDocumentTypeGraphic), nullptr));
    }
    ASSERT_TRUE(platform::PropertyListSerialization::readFile(plain.string(), &drawing, nullptr, nullptr));
    for (const PlistValue& entry : storedBrushEntries(drawing))
        EXPECT_TRUE(entry.isDictionary());
}

// A brush entry that names no brush leaves the path without one, and a missing entry gives the factory
// brush, which is off.
TEST_F(BrushStoreTest, BrushEntriesThatNameNoBrushLeaveThePathWithout) {
    const Ref<VLDDocument> document = handWritten();
    ASSERT_TRUE(document);
    const VLDBezier* source = documentPaths(*document).front();
    const Ref<VLDArchiveStore> written = platform::make<VLDArchiveStore>();
    const_cast<VLDBezier*>(source)->setArchiveStoreRef(written.get());
    const PlistValue list = source->propertyListRepresentation();
    const_cast<VLDBezier*>(source)->setArchiveStoreRef(nullptr);
    ASSERT_TRUE(list["VlBezBrush"].isString());
    const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
    store->loadPropertyListRepresentation(written->propertyListRepresentation());

    struct Case {
        const char* name;
        PlistValue entry;
        VLDArchiveStore* store;
        bool on;
    };
    const Case cases[] = {
        {"the index through its store", list["VlBezBrush"], store.get(), true},
        {"an index without a store", list["VlBezBrush"], nullptr, false},
        {"an index with no entry", PlistValue::string("999"), store.get(), false},
        {"a number", PlistValue::integer(8), store.get(), false},
        {"no entry", PlistValue(), store.get(), false},
    };
    for (const Case& c : cases) {
        platform::PlistDictionary changed = *list.asDictionary();
        if (c.entry.isNull())
            changed.remove("VlBezBrush");
        else
            changed.set("VlBezBrush", c.entry);
        const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(
            PlistValue::dictionary(std::move(changed)), c.store);
        const auto* path = dynamic_cast<const VLDBezier*>(read.get());
        ASSERT_TRUE(path) << c.name;
        EXPECT_EQ(path->brushIsOn(), c.on) << c.name;
        if (c.on) {
            EXPECT_TRUE(brushOf(*path).targetMatches(brushOf(*source))) << c.name;
        }
    }
}
