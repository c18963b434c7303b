/*
 * Checks that data archives hand their bytes to a store and keep only a reference to them, and
 * that this reference leads back to the same block. An archive is given its store before it is
 * written or read, because the reference has meaning only together with that store.
 */
#include "foundation/VLDDataArchive.h"

#include "foundation/VLDArchiveStore.h"

#include <gtest/gtest.h>

using platform::PlistDictionary;
using platform::PlistValue;

namespace {

TEST(VLDDataArchive, BlobsAreKeptOnce) {
    // Allocates a new block on each call, so a shared reference must come from equal content and
    // not from an equal pointer. Blocks differ in the last of 20 bytes only, which a comparison of
    // length or leading bytes would miss.
    auto bytes = [](std::uint8_t last) {
        platform::PlistData data(20, 7);
        data.back() = last;
        return std::make_shared<const platform::PlistData>(std::move(data));
    };
    auto store = platform::make<VLDArchiveStore>();
    auto write = [&](std::shared_ptr<const platform::PlistData> data) {
        auto archive = makeArchiveTarget<VLDDataArchive>(std::move(data));
        archive->setArchiveStoreRef(store.get());
        return archive->propertyListRepresentation();
    };
    const PlistValue a = write(bytes(1));
    const PlistValue same = write(bytes(1));
    const PlistValue other = write(bytes(2));
    EXPECT_TRUE(a.isString());
    EXPECT_EQ(a, same);
    EXPECT_NE(a, other);
    // Without data there is nothing to refer to, and the result is an empty dictionary instead of
    // a string.
    EXPECT_EQ(write(nullptr), PlistValue::dictionary());

    auto read = makeArchiveTarget<VLDDataArchive>();
    read->setArchiveStoreRef(store.get());
    read->loadPropertyListRepresentation(other);
    ASSERT_TRUE(read->archiveData());
    EXPECT_EQ(*read->archiveData(), *bytes(2));

    // Bad references read as no data.
    for (const PlistValue& bad :
         {PlistValue::string("99"), PlistValue::integer(1),
          PlistValue::dictionary(PlistDictionary{{"ArchiveData", PlistValue::string("x")}})}) {
        // The reader still holds the block loaded above when the first bad value arrives, so a
        // failed load must also drop the earlier data.
        read->loadPropertyListRepresentation(bad);
        EXPECT_FALSE(read->archiveData());
    }
}

// Images that show one stored block read its bytes where the store holds them, not a copy each.
TEST(VLDDataArchive, ReferencesShareTheStoredBytes) {
    auto store = platform::make<VLDArchiveStore>();
    auto archive = makeArchiveTarget<VLDDataArchive>(
        std::make_shared<const platform::PlistData>(platform::PlistData(std::size_t(1) << 20, 0x5a)));
    archive->setArchiveStoreRef(store.get());
    const PlistValue reference = archive->propertyListRepresentation();
    // A second store filled from the first one's property list stands for a document that was
    // saved and opened again.
    auto reread = platform::make<VLDArchiveStore>();
    reread->loadPropertyListRepresentation(store->propertyListRepresentation());

    std::vector<std::shared_ptr<const platform::PlistData>> read;
    for (int k = 0; k < 600; ++k) {
        auto reader = makeArchiveTarget<VLDDataArchive>();
        reader->setArchiveStoreRef(reread.get());
        reader->loadPropertyListRepresentation(reference);
        read.push_back(reader->archiveData());
    }
    // Checked first because 600 null pointers would all compare equal in the loop below.
    ASSERT_TRUE(read.front());
    EXPECT_EQ(read.front()->size(), std::size_t(1) << 20);
    for (const auto& bytes : read)
        EXPECT_EQ(bytes.get(), read.front().get());
    // The bytes outlive the store that read them.
    reread.reset();
    // The readers went out of scope in their loop and both stores are gone now, so the pointers in
    // the vector are what keeps the block alive.
    store.reset();
    EXPECT_EQ(read.back()->at(12345), 0x5a);
}

} // namespace
