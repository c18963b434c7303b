/*
 * Runs the preview generator and the metadata importer through the reference counting they share,
 * then checks identifier parsing and file URLs. A factory hands out an instance holding one
 * reference, a successful query adds another, and the release that reaches zero destroys the
 * instance and lowers the count kept for its factory. Tests must therefore release as often as
 * they acquire, or later counts for that factory are off.
 */
#include "plugins/common/PlugInInstance.h"
#include "plugins/metadata/MetadataImporterGlue.h"
#include "plugins/preview/QuickLookGeneratorGlue.h"

#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced unchecked, so the text must be a well-formed identifier.
PlugInUUID uuid(std::string_view text) {
    return *PlugInUUID::fromString(text);
}

struct Component {
    const char* name;
    PlugInInstance* (*factory)(const PlugInUUID&);
    std::string_view type;
    std::string_view factoryID;
    std::string_view interfaceID;
    // Whether a query for kUnknownInterfaceID succeeds: the importer answers it, the generator
    // refuses.
    bool answersBase;
};

const Component kComponents[] = {
    {"generator", &QuickLookGeneratorPluginFactory, kQuickLookGeneratorTypeID, kQuickLookGeneratorFactoryID,
     kQuickLookGeneratorInterfaceID, false},
    {"importer", &MetadataImporterPluginFactory, kMetadataImporterTypeID, kMetadataImporterFactoryID,
     kMetadataImporterPathInterfaceID, true},
};

TEST(PlugInInstance, FactoryQueryAndCounting) {
    for (const Component& c : kComponents) {
        const PlugInUUID factoryID = uuid(c.factoryID);
        const std::size_t before = plugInInstanceCount(factoryID);
        EXPECT_EQ(c.factory(uuid(kUnknownInterfaceID)), nullptr) << c.name;
        EXPECT_EQ(plugInInstanceCount(factoryID), before) << c.name << ": nothing registered";

        PlugInInstance* instance = c.factory(uuid(c.type));
        ASSERT_NE(instance, nullptr) << c.name;
        EXPECT_EQ(instance->refCount, 1u);
        EXPECT_EQ(plugInInstanceCount(factoryID), before + 1) << c.name;

        // Starts out non-null so that the null check below proves that a refused query clears it.
        PlugInInstance* stored = instance;
        EXPECT_EQ(plugInQueryInterface(instance, uuid("11111111-2222-3333-4444-555555555555").bytes, &stored),
                  kPlugInNoInterface)
            << c.name;
        EXPECT_EQ(stored, nullptr) << c.name;
        EXPECT_EQ(instance->refCount, 1u) << c.name;

        // A copy, since the next query could change the instance's own table.
        const std::vector<PlugInSlot> table = instance->interfaceTable;
        const std::int32_t base = plugInQueryInterface(instance, uuid(kUnknownInterfaceID).bytes, &stored);
        EXPECT_EQ(base == kPlugInOK, c.answersBase) << c.name;
        EXPECT_EQ(instance->interfaceTable, table) << c.name << ": the base interface leaves the table";
        if (base == kPlugInOK) {
            EXPECT_EQ(plugInRelease(instance), 1u);
        }

        // This query takes the count from 1 to 2, so two releases follow. The instance is gone
        // after the second, which is why the last check goes by factoryID and no longer touches
        // it.
        ASSERT_EQ(plugInQueryInterface(instance, uuid(c.interfaceID).bytes, &stored), kPlugInOK) << c.name;
        EXPECT_EQ(stored, instance);
        EXPECT_NE(instance->interfaceTable[4], nullptr) << c.name << ": the entry point is filled in";
        EXPECT_EQ(plugInRelease(instance), 1u) << c.name;
        EXPECT_EQ(plugInRelease(instance), 0u) << c.name;
        EXPECT_EQ(plugInInstanceCount(factoryID), before) << c.name << ": destroyed on the last release";
    }
}

TEST(PlugInInstance, ImporterSlotFollowsTheLastQueryOfItsOwnInstance) {
    PlugInInstance* first = MetadataImporterPluginFactory(uuid(kMetadataImporterTypeID));
    PlugInInstance* second = MetadataImporterPluginFactory(uuid(kMetadataImporterTypeID));
    PlugInInstance* stored = nullptr;
    plugInQueryInterface(first, uuid(kMetadataImporterPathInterfaceID).bytes, &stored);
    plugInQueryInterface(first, uuid(kMetadataImporterURLInterfaceID).bytes, &stored);
    EXPECT_EQ(plugInSlotFunction<MetadataImportFunction>(*first, kMetadataImportSlot), &GetMetadataForURL);
    EXPECT_EQ(second->interfaceTable[kMetadataImportSlot], nullptr);
    // first holds three references, one from the factory and two from the queries; second was
    // never queried and holds one.
    for (PlugInInstance* each : {first, first, first, second})
        plugInRelease(each);
    EXPECT_EQ(plugInInstanceCount(uuid(kMetadataImporterFactoryID)), 0u);
}

TEST(PlugInInstance, IdentifiersAndFileURLs) {
    EXPECT_EQ(uuid("867BB1DE-D10F-434E-95CB-A4A5A44205BA").bytes[0], 0x86);
    // Besides the empty text: one digit short, the right 36 characters but with a hyphen missing,
    // and a G that is no hex digit.
    for (const char* bad : {"", "867BB1DE-D10F-434E-95CB-A4A5A44205B", "867BB1DED10F-434E-95CB-A4A5A44205BAx",
                            "867BB1DE-D10F-434E-95CB-A4A5A44205BG"})
        EXPECT_FALSE(PlugInUUID::fromString(bad)) << bad;

    const std::string path = "/home/ana/Plans & Notes/100%/Kitchen #2.vmdraw";
    const std::string url = importerFileURLWithPath(path);
    EXPECT_EQ(url, "file:///home/ana/Plans%20%26%20Notes/100%25/Kitchen%20%232.vmdraw");
    EXPECT_EQ(importerPathOfFileURL(url), path);
    EXPECT_EQ(importerFileURLWithPath("relative.vmdraw"), "");
    // File names need not be UTF-8.
    EXPECT_EQ(importerPathOfFileURL(importerFileURLWithPath("/tmp/Gr\xFCn.vmdraw")), "/tmp/Gr\xFCn.vmdraw");
    // Besides a foreign scheme, a host and broken escapes, %00 is refused, and so is %+1, whose
    // sign a lenient number parser would accept.
    for (const char* bad : {"http://host/a.vmdraw", "file://host/a", "file:///a%2", "file:///a%zz",
                            "file:///a%00b", "file:///a%+1"})
        EXPECT_FALSE(importerPathOfFileURL(bad)) << bad;
}

} // namespace
