/*
 * Takes a library document through its life: made new, saved in text or binary form, opened again,
 * moved, reverted and refused. libraryOf builds a library in memory, the tests save it to a
 * scratch directory, and open reads it back and makes the palette. A read stays pending until the
 * palette, or an earlier question for the library, takes it up, and both orders are covered.
 * Document and palette must go on sharing a single VLDLib, so some checks compare addresses and
 * not contents.
 */
#include "library/VLDLibDocument.h"

#include "document/DocumentFakes.h"
#include "TestTempPath.h"
#include "document/DocumentTypes.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibPalette.h"

#include "platform/FileWrapper.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using platform::Ref;

namespace {

std::string typeName(std::int32_t type) {
    return typeNameForDocumentType(type).value_or("");
}

// Google Test builds a new fixture object for each test, so the directory is named, made and
// removed per test and no test sees another's files.
class LibDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(scratch); }
    void TearDown() override { std::filesystem::remove_all(scratch); }

    // A new library holding elements of the given names.
    static Ref<VLDLibDocument> libraryOf(std::int32_t type, std::initializer_list<const char*> names) {
        // No error is asked for and the result is used unchecked, so type must be a library type:
        // for others initWithType answers null.
        Ref<VLDLibDocument> document = VLDLibDocument::initWithType(typeName(type), nullptr);
        for (const char* name : names) {
            Ref<VLDLibElement> element = platform::make<VLDLibElement>();
            element->setNameElement(name);
            document->vldLib().libCollectionElement().addLibElement(element);
        }
        return document;
    }

    // The library at path opened as the program opens it: read, then its palette made.
    static Ref<VLDLibDocument> open(const std::filesystem::path& path, std::int32_t type,
                                    Ref<const platform::ErrorInfo>* error = nullptr) {
        // A refused read ends with null, and with the reason in error if one was given.
        // makeWindowControllers has to follow the read, since the palette takes over what was
        // read.
        Ref<VLDLibDocument> document = platform::make<VLDLibDocument>();
        if (!document->readFromURL(path.string(), typeName(type), error))
            return nullptr;
        document->makeWindowControllers();
        return document;
    }

    // The names come in the collection's order, so comparing the result checks the order of the
    // elements as well as their presence.
    static std::vector<std::string> names(VLDLibDocument& document) {
        std::vector<std::string> found;
        document.vldLib().libCollectionElement().loadElementNames(&found);
        return found;
    }

    const std::filesystem::path scratch = uniqueTempPath("libdocs");
};

} // namespace

TEST_F(LibDocumentTest, SavesInTheFormOfItsTypeAndReopensWithTitleFolderAndType) {
    struct Case {
        std::int32_t type;
        const char* file;
        bool xml;
    };
    const Case cases[] = {
        {kDocumentTypeLibraryText, "Doors.vmdrawlib", true},
        {kDocumentTypeLibraryBinary, "Doors.vmdrawlibb", false},
    };
    for (const Case& c : cases) {
        const Ref<VLDLibDocument> saved = libraryOf(c.type, {"Door", "Window"});
        const std::filesystem::path path = scratch / c.file;
        Ref<const platform::ErrorInfo> error;
        ASSERT_TRUE(saved->saveToURL(path.string(), typeName(c.type), &error)) << c.file;
        EXPECT_FALSE(saved->isDocumentEdited());
        EXPECT_TRUE(saved->vldLib().saveTimeStamp()) << c.file;
        // Saving took the file: the library's title, folder and type follow it.
        EXPECT_EQ(saved->vldLib().titleLib(), "Doors") << c.file;
        // The bytes in the file are checked because reopening alone would also pass if both types
        // were written in the same form. A file shorter than five bytes leaves NULs in head, which
        // then does not match.
        std::ifstream stream(path, std::ios::binary);
        std::string head(5, '\0');
        stream.read(head.data(), 5);
        EXPECT_EQ(head == "<?xml", c.xml) << c.file;

        const Ref<VLDLibDocument> reopened = open(path, c.type, &error);
        ASSERT_TRUE(reopened) << c.file;
        EXPECT_FALSE(reopened->readPending()) << "the palette took the read";
        ASSERT_TRUE(reopened->libPalette());
        EXPECT_EQ(reopened->libPalette()->vldLibDocument(), reopened.get());
        EXPECT_EQ(names(*reopened), (std::vector<std::string>{"Door", "Window"})) << c.file;
        const VLDLib& library = reopened->vldLib();
        EXPECT_EQ(library.titleLib(), "Doors");
        // The folder is kept without the file name: scratch/Doors.vmdrawlib gives the title Doors
        // and the path scratch.
        EXPECT_EQ(library.pathLib(), scratch.string());
        EXPECT_EQ(library.fileTypeLib(), c.type);
        // Time stamps are stored to the second.
        ASSERT_TRUE(library.createTimeStamp());
        // The saved document still holds the fraction in memory, so its stamp is rounded down
        // first: 1000.7 would be read back as 1000.
        EXPECT_EQ(library.createTimeStamp()->secondsSince1970,
                  std::floor(saved->vldLib().createTimeStamp()->secondsSince1970));
    }
}

TEST_F(LibDocumentTest, AskedBeforeItsPaletteTheLibraryComesFromTheRead) {
    const Ref<VLDLibDocument> saved = libraryOf(kDocumentTypeLibraryText, {"Sofa"});
    const std::filesystem::path path = scratch / "Rooms.vmdrawlib";
    ASSERT_TRUE(saved->saveToURL(path.string(), typeName(kDocumentTypeLibraryText), nullptr));
    Ref<VLDLibDocument> document = platform::make<VLDLibDocument>();
    ASSERT_TRUE(document->readFromURL(path.string(), typeName(kDocumentTypeLibraryText), nullptr));
    // No palette exists yet, so this question must itself turn the pending read into a library.
    EXPECT_EQ(names(*document), std::vector<std::string>{"Sofa"});
    EXPECT_EQ(document->vldLib().titleLib(), "Rooms");
    // The palette, made later, shows the same library.
    document->makeWindowControllers();
    // Addresses are compared because an equal copy in the palette would miss later edits to the
    // document's library.
    EXPECT_EQ(&document->libPalette()->vldLib(), &document->vldLib());
}

TEST_F(LibDocumentTest, MovingTheFileUpdatesTheLibraryAndThePalette) {
    const Ref<VLDLibDocument> document = libraryOf(kDocumentTypeLibraryText, {});
    document->makeWindowControllers();
    int shownAgain = 0;
    // Set only after the palette is made, so the count covers the move alone.
    document->libPalette()->setChangeHandler([&] { ++shownAgain; });
    // The test puts no file at this path: title, folder and type follow from its text. The
    // document began as a text library, and the ending vmdrawlibb makes it binary.
    document->setFileURL("/home/u/Shared/Plants.vmdrawlibb");
    EXPECT_EQ(document->vldLib().titleLib(), "Plants");
    EXPECT_EQ(document->vldLib().pathLib(), "/home/u/Shared");
    EXPECT_EQ(document->vldLib().fileTypeLib(), kDocumentTypeLibraryBinary);
    // Title, folder and type all change, yet the palette is told once and not three times.
    EXPECT_EQ(shownAgain, 1);
}

TEST_F(LibDocumentTest, RevertingReadsTheFileAgainIntoTheShownLibrary) {
    const Ref<VLDLibDocument> document = libraryOf(kDocumentTypeLibraryText, {"Tree"});
    const std::filesystem::path path = scratch / "Garden.vmdrawlib";
    // Saved before Bush is added, so the file holds Tree alone while memory comes to hold both.
    ASSERT_TRUE(document->saveToURL(path.string(), typeName(kDocumentTypeLibraryText), nullptr));
    document->makeWindowControllers();
    int shownAgain = 0;
    document->libPalette()->setChangeHandler([&] { ++shownAgain; });
    Ref<VLDLibElement> added = platform::make<VLDLibElement>();
    added->setNameElement("Bush");
    document->vldLib().libCollectionElement().addLibElement(added);

    // A revert to a file that cannot be read keeps what is shown.
    Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(document->revertToContentsOfURL((scratch / "Gone.vmdrawlib").string(),
                                                 typeName(kDocumentTypeLibraryText), &error));
    EXPECT_TRUE(error);
    EXPECT_EQ(names(*document), (std::vector<std::string>{"Tree", "Bush"}));

    ASSERT_TRUE(document->revertToContentsOfURL(path.string(), typeName(kDocumentTypeLibraryText), nullptr));
    EXPECT_EQ(names(*document), std::vector<std::string>{"Tree"});
    EXPECT_EQ(&document->libPalette()->vldLib(), &document->vldLib());
    // At least one notice is needed for the palette to show the file's content; the exact number
    // is left open.
    EXPECT_GE(shownAgain, 1);
}

TEST_F(LibDocumentTest, RefusesWhatItCannotReadOrWrite) {
    // Not a library type: no read, and nothing written.
    Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(VLDLibDocument::initWithType(typeName(kDocumentTypeGraphic), &error));
    EXPECT_TRUE(error);
    const Ref<VLDLibDocument> library = libraryOf(kDocumentTypeLibraryText, {"Lamp"});
    // Cleared so that the check below sees an error set by fileWrapperOfType and not the one left
    // by initWithType.
    error = nullptr;
    EXPECT_FALSE(library->fileWrapperOfType(typeName(kDocumentTypeGraphic), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 14);

    // A file that is no library reads, but leaves the error and an empty library.
    const std::filesystem::path broken = scratch / "Broken.vmdrawlib";
    // The key is never closed, so the list cannot be parsed. The temporary stream is destroyed at
    // the end of the statement, which flushes and closes the file before it is read.
    std::ofstream(broken) << "<?xml version=\"1.0\"?><plist><dict><key>";
    const Ref<VLDLibDocument> document = platform::make<VLDLibDocument>();
    // Success here says nothing about the content; a caller learns of the bad list from
    // documentReadError.
    ASSERT_TRUE(document->readFromURL(broken.string(), typeName(kDocumentTypeLibraryText), nullptr));
    EXPECT_TRUE(document->documentReadError());
    EXPECT_TRUE(names(*document).empty());

    // While the program launches with Shift held, or after its preferences were reset, libraries do not
    // reopen, and no error is given.
    const std::filesystem::path good = scratch / "Good.vmdrawlib";
    ASSERT_TRUE(library->saveToURL(good.string(), typeName(kDocumentTypeLibraryText), nullptr));
    struct LaunchingServices : FakeDocumentAppHooks {
        bool launchInProgress() override { return true; }
        bool shiftKeyDown() override { return shift; }
        bool shift = true;
    } launching;
    // Each pass tries one condition: first Shift held, then Shift up with the preference set.
    for (const bool shift : {true, false}) {
        launching.shift = shift;
        if (!shift)
            platform::UserDefaults::standardUserDefaults().registerDefaults(
                {{"ForceResetTextStyle", platform::PlistValue::string("YES")}});
        Ref<const platform::ErrorInfo> refused;
        EXPECT_FALSE(open(good, kDocumentTypeLibraryText, &refused)) << "shift " << shift;
        EXPECT_FALSE(refused);
    }
    // The standard defaults are shared by the whole process, so the value goes back to NO for the
    // open below and for tests that run later.
    platform::UserDefaults::standardUserDefaults().registerDefaults(
        {{"ForceResetTextStyle", platform::PlistValue::string("NO")}});
    // launchInProgress still answers true, so the open that follows shows that launching alone
    // does not keep a library closed.
    launching.shift = false;
    EXPECT_TRUE(open(good, kDocumentTypeLibraryText));
}
