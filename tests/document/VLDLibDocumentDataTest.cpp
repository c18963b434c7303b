/*
 * Writes a small library as text and as binary archive, reads both back as the same value, and
 * checks the errors for an unknown type and for empty contents.
 */
#include "document/VLDLibDocumentData.h"

#include "document/DocumentTypes.h"

#include <gtest/gtest.h>

using platform::PlistData;
using platform::PlistValue;

TEST(VLDLibDocumentData, TheTypeNameChoosesTextOrArchive) {
    PlistValue library = PlistValue::dictionary();
    library.set("LibCollection", PlistValue::dictionary());
    library.set("Title", PlistValue::string("Furniture"));

    PlistData text;
    ASSERT_TRUE(libraryDataOfType(library, "com.tobrenn.velonmar.libtext", &text, nullptr));
    EXPECT_EQ(std::string(text.begin(), text.begin() + 5), "<?xml");
    PlistData archive;
    // The upper-case spelling must still select the archive, so type names are compared without
    // regard to case.
    ASSERT_TRUE(libraryDataOfType(library, "COM.TOBRENN.VELONMAR.LIBBINARY", &archive, nullptr));
    EXPECT_NE(std::string(archive.begin(), archive.begin() + 5), "<?xml");

    for (const auto& [data, type] :
         {std::pair{text, kDocumentTypeLibraryText}, {archive, kDocumentTypeLibraryBinary}}) {
        PlistValue read;
        ASSERT_TRUE(libraryFromData(data, type, &read, nullptr)) << type;
        // Equality with the original shows that both forms keep the whole library, including the
        // empty collection.
        EXPECT_EQ(read, library);
    }

    // Any other type writes nothing and says so; empty contents do not read.
    PlistData none;
    platform::Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(libraryDataOfType(library, "com.tobrenn.velonmar.graphic", &none, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 14);
    // Cleared so that the next check cannot pass on the error left by the failed write.
    error = nullptr;
    PlistValue read;
    EXPECT_FALSE(libraryFromData({}, kDocumentTypeLibraryText, &read, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description(), "File Read Error");
}
