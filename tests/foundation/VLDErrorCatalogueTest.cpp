/*
 * Checks the catalogue of error objects against one table of expected codes and texts. Two tests
 * walk that table: one builds each row with no translations installed, the other builds each row
 * again after installing a table that marks the strings it translates. The remaining tests cover
 * the rules the table cannot show: a filled slot keeps its first error, a null slot is accepted,
 * and one entry reports its first call in a run. The translation table is global to the program,
 * so the fixture resets it after each test. The first-call report also outlives a single test, and
 * no reset is made for it here.
 */
#include "foundation/VLDErrorCatalogue.h"

#include "platform/LocalizedStrings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

using platform::ErrorInfo;
using platform::Ref;

namespace {

// Calls a storing entry with an empty slot and answers what it stored.
Ref<const ErrorInfo> stored(bool (*entry)(Ref<const ErrorInfo>*)) {
    // The slot has to start empty because a storing entry leaves an error that is already there in
    // place. A reused slot would hand back the earlier error instead of the one under test.
    Ref<const ErrorInfo> slot;
    // EXPECT rather than ASSERT: a failing gtest ASSERT does a plain return, which does not
    // compile in a function that returns a value. After a failure here the slot is still returned,
    // and the null check in the calling test catches an entry that stored nothing.
    EXPECT_FALSE(entry(&slot)) << "a storing entry answers the failure result";
    return slot;
}

// One row of the table: how to get an error, and what that error must contain. The texts are
// compared as whole strings, so spelling, punctuation and double spaces in a row must match what
// the catalogue produces, and a change of wording there needs the same change here.
struct Case {
    // Labels the row in failure messages and also picks the branch in the localisation test. If a
    // row with a caller's text is renamed without changing that branch, it falls into the general
    // case, which expects whole texts to be translated, and fails.
    const char* name;
    // A function and not a finished error, because texts are translated at the moment an error is
    // built. The localisation test depends on this: it creates the rows first, installs its table,
    // and only then calls build. An error made together with the row would still carry the English
    // texts.
    std::function<Ref<const ErrorInfo>()> build;
    // Not unique among the rows. Code 6, for example, is shared by the temporary export file, the
    // support folder, the iconset layer and the support file entries, so a code alone does not
    // identify an entry.
    std::int64_t code;
    std::string description;
    std::string failureReason;
    std::string recoverySuggestion;
};

// Shared by the errorFromException row and by two checks further down, so these stay in step when
// the wording changes. The pasteboardCopyError row spells out the same sentence itself and has to
// be changed separately.
const std::string kExceptionRecovery = "Report Error to Velonmar Support.";

// Gives both table-driven tests the same rows. Every call makes a new vector, and no error is
// built until a row's build function runs, so calling this does not touch the translations or the
// first-call report.
std::vector<Case> catalogue() {
    // Two kinds of entry appear here. Some return their error directly, others write it through a
    // slot pointer and answer false; the latter go through stored(), so build has one signature
    // for both. A new entry needs a row here to be covered, and if it joins a caller's text to
    // fixed text it also needs its fixed parts and a branch in the localisation test.
    return {
        {"fileSaveError", [] { return fileSaveError(); }, 1, "File Save Error", "Caution Data Did Not Save?",
         "Please verify results, it appears that nothing was saved."},
        {"userLibraryIconError", [] { return userLibraryIconError(); }, 2,
         "User Library Error: Cannot add icon.", "No library element.",
         "Create an element then click this button to add the icon graphic."},
        {"drawingFileCreationError", [] { return drawingFileCreationError(); }, 2, "Read Drawing Error",
         "Drawing File creation error?", "Contact Velonmar Support, send drawing file with report email."},
        {"divideByZeroError", [] { return divideByZeroError(); }, 3, "Divide By Zero Error.",
         "Graphic Element Too Small For Operation.",
         "Operation is ill defined for the small graphic size, Increase size of graphic."},
        {"printOperationFailedError", [] { return printOperationFailedError(); }, 5,
         "Print Operation Failed.", "Printing the drawing seems to have failed.",
         "Please verify results, it appears that nothing was printed."},
        {"duplicatePrintOperationFailedError", [] { return duplicatePrintOperationFailedError(); }, 5,
         "Print Operation Failed.", "Printing the drawing seems to have failed.",
         "Please verify results, it appears that nothing was printed."},
        {"exportTemporaryFileError", [] { return exportTemporaryFileError(); }, 6, "Export Operation Failed.",
         "Export of the drawing could not create temporary file in Applications Support folder.",
         "Please verify results, it appears that nothing was saved."},
        {"applicationSupportFolderError", [] { return applicationSupportFolderError(); }, 6,
         "Application Support folder not found.", "Unexpected system call result.",
         "Check system and folder privileges for your Library folder."},
        {"corruptIconsetLayerError", [] { return corruptIconsetLayerError(); }, 6,
         "Corrupt Iconset Specification Layer.", "Invalid bounding definitions.",
         "Check graphics on the iconset definition layer, make certain all are grouped and contain a valid "
         "icon name."},
        {"fileNameError", [] { return fileNameError(); }, 7, "Problem with file name.",
         "Save had problems creating valid file and folder access name.",
         "WARNING - nothing was saved. Try again and verify (or change) the file name and destination "
         "folder."},
        {"saveOperationFailedError", [] { return saveOperationFailedError(); }, 8, "Save Operation Failed.",
         "There were problems with the Save operation, limited information was provided by the operating "
         "system.",
         "Please verify results, it appears that nothing was saved. We suspect system issues. Possible fail "
         "safe: create a new empty drawing then select all and copy from this drawing to the new drawing and "
         "try to save the new drawing."},
        {"writeDataFailedError", [] { return writeDataFailedError(); }, 9, "Write Data for Drawing Failed.",
         "The write operation for your drawing failed, with no cause reported from the operating system.",
         "Caution, your changes and drawing are probably not saved. This is highly unusual as no reason was "
         "provided to the Velonmar application. System issues are suspected."},
        {"drawingBundlePreparationError", [] { return drawingBundlePreparationError(); }, 12,
         "Drawing Bundle Preparation Error.", "Your drawing failed to prepare properly.",
         "Caution: nothing was saved. Try changing to Velonmar Binary format, or Email Velonmar support for "
         "assistance."},
        {"autoSaveError", [] { return autoSaveError(); }, 13, "Auto Save Problem.", "No original drawing.",
         "You will need to perform Save As to create an original drawing."},
        {"drawingDataPreparationError", [] { return drawingDataPreparationError(); }, 13,
         "Drawing Data Preparation Error", "Your drawing failed to prepare to write.",
         "Caution: nothing was saved. Try changing to Velonmar Binary format, or Email Velonmar support for "
         "assistance."},
        {"drawingArchivePreparationError", [] { return drawingArchivePreparationError(); }, 14,
         "Drawing Archive Preparation Error.", "Your drawing failed to archive for saving to the hard drive.",
         "Caution: nothing was saved. Fail Safe Proceedure: try changing save format to Velonmar Graphic "
         "Format."},
        {"tiffImagePreparationError", [] { return tiffImagePreparationError(); }, 15,
         "Drawing TIFF Image Preparation Error.",
         "Your drawing failed to convert to the TIFF bitmap image format.",
         "The drawing page(s) size is probably too large for this format. Try using Export instead and "
         "selecting a smaller region for the drawing."},
        {"pdfImagePreparationError", [] { return pdfImagePreparationError(); }, 16,
         "Drawing PDF Image Preparation Error.", "Your drawing failed to convert to the PDF format.",
         "This is unusual. Try using Export instead or contact Velonmar support and attach the original "
         "drawing to your email."},
        {"svgExportPreparationError", [] { return svgExportPreparationError(); }, 17,
         "Drawing SVG Export Preparation Error.", "Your drawing failed to convert to the SVG format.",
         "This is unusual. Contact Velonmar support and attach the original drawing to your email."},
        {"formatConversionNoDetailError", [] { return formatConversionNoDetailError(); }, 18,
         "Drawing Format Conversion Preparation Error.", "Your drawing failed to convert.",
         "The drawing page(s) size is probably too large for this format. Try using PDF for your output "
         "format."},
        {"drawingReadFileTypeError", [] { return drawingReadFileTypeError(); }, 19,
         "Drawing Read File Type Error.", "Your drawing failed to read.",
         "The drawing probably has an incorrect file extension, perhaps it was inadvertently modified."},
        {"archiveNotSupportedError", [] { return stored(archiveNotSupportedError); }, 43,
         "Archive Not Supported", "This archive type is not understood by Velonmar.",
         "You may need to unzip, or open the archive file from the Finder before opeing with Velonmar."},
        {"newVersionFormatError", [] { return stored(newVersionFormatError); }, 44, "New Version Format.",
         "File Format Not Understood.", "Arrange to save the drawing in a reverse compatible format."},
        {"fileReadError", [] { return stored(fileReadError); }, 44, "File Read Error",
         "Corrupt file, incorrect file extension, unsupported file format?",
         "This drawing did not read properly. The file may be corrupt or Velonmar encountered a problem "
         "converting the data. Check the contents of the file, or send the problem file to Velonmar support "
         "for clarification and possible recovery."},
        {"fileTypeNotSupportedError", [] { return stored(fileTypeNotSupportedError); }, 48,
         "File Type Not Supported", "Caution Velonmar Could Be Damaged?",
         "This file type is not understood by Velonmar. The problem could be with the extension."},
        {"fileDeleteError", [] { return fileDeleteError(); }, 56, "File Delete Error",
         "Possible: Data Not Saved", "Check operating sytem permissions."},
        {"pasteboardCopyError", [] { return pasteboardCopyError(); }, 57, "Copy Error",
         "Caution: Data Not Saved To Pasteboard.", "Report Error to Velonmar Support."},
        {"svgMissingCommaError", [] { return stored(svgMissingCommaError); }, 20,
         "SVG Parse Error of Points sequence, missing comma in point pair.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"svgPointsIllegalCharacterError", [] { return stored(svgPointsIllegalCharacterError); }, 20,
         "SVG Parse Error of Points sequence, illegal character.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"svgIllegalCharacterError", [] { return stored(svgIllegalCharacterError); }, 20,
         "SVG Parse Error of Points sequence, illegal character.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"svgOddPointCountError", [] { return stored(svgOddPointCountError); }, 23,
         "SVG Parse Error of Points sequence, odd number of values.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"svgParseError", [] { return stored(svgParseError); }, 25, "SVG Parse Error.",
         "Your drawing failed to import.",
         "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"svgTooManyGraphicsError", [] { return stored(svgTooManyGraphicsError); }, 25,
         "SVG Error: the file makes too many graphics.", "Your drawing failed to import.",
         "Divide the drawing into several files."},
        {"svgNoGraphicsError", [] { return stored(svgNoGraphicsError); }, 26, "SVG Error: no graphics found.",
         "Your drawing failed to import.",
         "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"svgGeometryError", [] { return stored(svgGeometryError); }, 27,
         "SVG Error: invalid geometry found.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor or report the error to the authoring organization."},
        {"svgTransformError", [] { return stored(svgTransformError); }, 28, "SVG Error: bad transform.",
         "Your drawing failed to import.",
         "Correct the svg source file with a text editor, check case sensitive name error."},
        {"svgStyleStackError", [] { return stored(svgStyleStackError); }, 29, "SVG Error: bad style.",
         "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"svgBadStyleError", [] { return stored(svgBadStyleError); }, 30, "SVG Error: bad style.",
         "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"svgHexadecimalValueError", [] { return stored(svgHexadecimalValueError); }, 31,
         "SVG Error: incorrect Hexidecimal value.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor."},
        {"svgMiterLimitError", [] { return stored(svgMiterLimitError); }, 32,
         "SVG Error: invaid Miter Limit.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor."},
        {"svgDashArrayError", [] { return stored(svgDashArrayError); }, 33,
         "SVG Error: invaid Dash Array sequence.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor."},
        {"svgUnitsError", [] { return stored(svgUnitsError); }, 34, "SVG Error: invaid Units specification.",
         "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"svgLengthError", [] { return stored(svgLengthError); }, 35,
         "SVG Error: invaid Length specification.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor."},
        {"svgDefsError", [] { return stored(svgDefsError); }, 36, "SVG Error: invaid defs specification.",
         "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"svgUnsupportedUrlError", [] { return stored(svgUnsupportedUrlError); }, 37,
         "SVG Error: unsupported url specification.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor."},
        {"svgTextProcessingError", [] { return stored(svgTextProcessingError); }, 38,
         "SVG Error: text processing issue.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor."},
        {"svgFontError", [] { return stored(svgFontError); }, 39, "SVG Error: font processing error.",
         "Your drawing failed to import.", "Correct the svg source file with a text editor."},
        {"svgTextAnchorError", [] { return stored(svgTextAnchorError); }, 40,
         "SVG Error: text anchor processing error.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor."},
        {"svgStringEncodingError", [] { return stored(svgStringEncodingError); }, 41,
         "SVG Error: Unsupported String Encoding.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor."},
        {"svgCDataClassNameError", [] { return stored(svgCDataClassNameError); }, 52,
         "SVG CData Error: invaid class name in CData.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor."},
        {"svgCDataAttributeFormatError", [] { return stored(svgCDataAttributeFormatError); }, 53,
         "SVG CData Error: invaid attribute format.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor."},
        {"svgCDataMissingBracketError", [] { return stored(svgCDataMissingBracketError); }, 54,
         "SVG CData Error: missing right bracket.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor."},
        {"svgCDataNoSubstitutionsError", [] { return stored(svgCDataNoSubstitutionsError); }, 55,
         "SVG CData Error: no substitutions found.", "Your drawing failed to import.",
         "Correct the svg source file with a text editor."},
        {"formatConversionError", [] { return formatConversionError("cairo: out of memory"); }, 18,
         "Drawing Format Conversion Preparation Error.", "Your drawing failed to convert.",
         "The drawing conversion error. Please contact Velonmar support. System details for support engineer "
         "follow:  cairo: out of memory"},
        {"dxfParseError", [] { return dxfParseError("line 12"); }, 45, "DXF Parse Error",
         "Problem with DXF content.", "Use a text editor to investigate the problem at: line 12"},
        {"drawingFileMissingError", [] { return drawingFileMissingError("Plan.vmdraw"); }, 45,
         "Drawing Read Error", "Missing file, file moved to a new location?",
         "This drawing did not read properly. Velonmar could did not locate the file (Plan.vmdraw) It is "
         "possible "
         "the drawing was moved to a new location, or deleted. Use Spotlight to search for the file or Time "
         "Machine "
         "to recover."},
        {"drawingReadAbortedError", [] { return drawingReadAbortedError("Plan"); }, 45,
         "Drawing Read Error for file: ", "", " Shift key abort for drawing:  Plan"},
        {"sandboxReadBlockedError",
         [] {
             // This storing entry takes the file name as a second argument, so it does not fit the
             // function pointer that stored() accepts. The lambda repeats the same steps: empty
             // slot, false as the answer, stored error returned.
             Ref<const ErrorInfo> slot;
             EXPECT_FALSE(sandboxReadBlockedError(&slot, "logo.png"));
             return slot;
         },
         44, "Sandbox Block. Read Not Allowed:  logo.png",
         "Sandboxed by OS, random access not allowed for read.",
         "The external SVG resouce must be embedded in the SVG file."},
        {"applicationSupportFileCreateError", [] { return applicationSupportFileCreateError(); }, 6,
         "Application Support file create error.", "Unexpected system call result.",
         "Check system and privileges for your Application support folder."},
        {"errorFromException",
         [] { return errorFromException("std::out_of_range", "index 4 beyond bounds"); }, 2,
         "std::out_of_range", "index 4 beyond bounds", kExceptionRecovery},
    };
}

// The fixed texts a translation table would hold: everything but the callers' own texts.
std::string translated(const std::string& english) {
    return "\u00ab" + english + "\u00bb";
}

// Brings no members of its own to the tests; it exists for the clean-up that follows each of them.
class VLDErrorCatalogue : public ::testing::Test {
protected:
    // gtest runs this even when an ASSERT has ended the test early. Without it, a table installed
    // by the localisation test would stay active, and a later test comparing English texts would
    // get the marked ones.
    void TearDown() override { platform::LocalizedStrings::reset(); }
};

} // namespace

// Builds every row with no translation table installed by the test, so the texts must come out in
// English, with callers' words already joined in.
TEST_F(VLDErrorCatalogue, EveryEntryBuildsItsError) {
    const std::vector<Case> cases = catalogue();
    for (const Case& c : cases) {
        const Ref<const ErrorInfo> error = c.build();
        // The lines below dereference the error, so a null one must end the test here. The field
        // checks use EXPECT instead, so one run reports every wrong field of every row; the row
        // name added to each message tells which entry it was.
        ASSERT_TRUE(error) << c.name;
        // All entries share this one domain, so it is written here once and is not a column of the
        // table.
        EXPECT_EQ(error->domain(), "Velonmar_Error") << c.name;
        EXPECT_EQ(error->code(), c.code) << c.name;
        EXPECT_EQ(error->description(), c.description) << c.name;
        EXPECT_EQ(error->failureReason(), c.failureReason) << c.name;
        EXPECT_EQ(error->recoverySuggestion(), c.recoverySuggestion) << c.name;
    }
}

// Proves that lookup happens per fixed text and at build time. Most rows must come back translated
// as a whole; the six rows that carry a caller's text have their own branches, because there only
// the fixed pieces may be translated.
TEST_F(VLDErrorCatalogue, FixedTextsAreLocalisedWhenBuilt) {
    // Translate every fixed text of the catalogue; callers' texts must stay as given.
    const std::vector<Case> cases = catalogue();
    // Filled completely before it is installed, first with the whole texts of the rows and then
    // with the pieces of the joined ones.
    platform::LocalizedStrings::Table table;
    // Many rows share a text, such as "Your drawing failed to import.", so the same key is written
    // repeatedly. That does no harm, since translated() gives the same value for the same key. The
    // inner loop runs over pointers to avoid copying the three strings.
    for (const Case& c : cases)
        for (const std::string* text : {&c.description, &c.failureReason, &c.recoverySuggestion})
            table[*text] = translated(*text);
    // Joined texts are looked up piece by piece, so each piece needs its own key, exact down to
    // leading and trailing spaces. The branches below use positions 0 to 5, so the order matters.
    // The last two strings are the exception's own texts: they get a translation on purpose, so
    // that finding them unchanged shows they were not looked up.
    const char* const fixedParts[] = {
        "The drawing conversion error. Please contact Velonmar support. System details for support engineer "
        "follow: ",
        "Use a text editor to investigate the problem at:",
        "This drawing did not read properly. Velonmar could did not locate the file",
        "It is possible the drawing was moved to a new location, or deleted. Use Spotlight to search for the "
        "file "
        "or Time Machine to recover.",
        " Shift key abort for drawing: ",
        "Sandbox Block. Read Not Allowed: ",
        "std::out_of_range",
        "index 4 beyond bounds",
    };
    for (const char* part : fixedParts)
        table[part] = translated(part);
    // Must come before the loop that builds the errors, since the texts are fixed when an error is
    // built.
    platform::LocalizedStrings::install(table, true);

    // Uses the rows created before the table was installed; only their build functions run from
    // here on.
    for (const Case& c : cases) {
        const Ref<const ErrorInfo> error = c.build();
        ASSERT_TRUE(error) << c.name;
        // Copied into a std::string so that == compares characters. Comparing the two const char
        // pointers would compare addresses.
        const std::string name = c.name;
        // The piece ends in a space and one more is added when the detail is joined on, which
        // explains the two spaces before "cairo" in the English row. The marks show that the first
        // space belongs to the key and the second does not.
        if (name == "formatConversionError") {
            EXPECT_EQ(error->recoverySuggestion(), translated(fixedParts[0]) + " cairo: out of memory");
        } else if (name == "dxfParseError") {
            EXPECT_EQ(error->recoverySuggestion(), translated(fixedParts[1]) + " line 12");
        } else if (name == "drawingFileMissingError") {
            // Two separate lookups with the file name between them. The brackets and the spaces
            // around the name belong to neither key, so a translation of either sentence must not
            // include them.
            EXPECT_EQ(error->recoverySuggestion(),
                      translated(fixedParts[2]) + " (Plan.vmdraw) " + translated(fixedParts[3]));
        } else if (name == "drawingReadAbortedError") {
            // The key has a space at both ends. With the joining space this gives the leading
            // blank and the two blanks before "Plan" in the English row.
            EXPECT_EQ(error->recoverySuggestion(), translated(fixedParts[4]) + " Plan");
            EXPECT_EQ(error->failureReason(), "");
        } else if (name == "sandboxReadBlockedError") {
            // The caller's text is at the end of the description here, not in the recovery
            // suggestion as in the branches above.
            EXPECT_EQ(error->description(), translated(fixedParts[5]) + " logo.png");
        } else if (name == "errorFromException") {
            // The table does hold translations for both exception texts, so these checks fail if
            // errorFromException starts looking them up. Only the fixed recovery sentence may
            // change.
            EXPECT_EQ(error->description(), "std::out_of_range") << "the exception's texts are not localised";
            EXPECT_EQ(error->failureReason(), "index 4 beyond bounds");
            EXPECT_EQ(error->recoverySuggestion(), translated(kExceptionRecovery));
        } else {
            // No caller's text in these rows, so each of the three strings must be exactly the
            // translated form of its English one.
            EXPECT_EQ(error->description(), translated(c.description)) << c.name;
            EXPECT_EQ(error->failureReason(), translated(c.failureReason)) << c.name;
            EXPECT_EQ(error->recoverySuggestion(), translated(c.recoverySuggestion)) << c.name;
        }
    }
}

// When an outer step fails because an inner one did, both may report into the same slot. The inner
// error is the more exact one, so storing entries fill an empty slot only and answer false in
// either case.
TEST_F(VLDErrorCatalogue, StoringEntriesKeepTheFirstError) {
    Ref<const ErrorInfo> slot;
    EXPECT_FALSE(svgParseError(&slot));
    // Remembers which object was stored, not what it says, so that replacing it with an equal
    // error would be noticed too. The slot remains the owner; this raw pointer is used for
    // comparison only.
    const ErrorInfo* first = slot.get();
    // The slot already holds code 25 from svgParseError. If this call replaced it, the slot would
    // hold code 34 and a different object.
    EXPECT_FALSE(svgUnitsError(&slot)) << "a nested failure still answers false";
    EXPECT_EQ(slot.get(), first) << "the inner error stays in place";
    // The entry with a file name argument has to follow the same rule as those with only a slot.
    EXPECT_FALSE(sandboxReadBlockedError(&slot, "x"));
    EXPECT_EQ(slot.get(), first);
    // A caller that does not want the details may pass no slot, so entries must test the pointer
    // before writing. Both signatures are tried.
    EXPECT_FALSE(fileReadError(nullptr)) << "no slot: nothing stored, still false";
    EXPECT_FALSE(sandboxReadBlockedError(nullptr, "x"));
}

// Covers an exception that gives its name but no reason. The name still becomes the description,
// and code and recovery text are the same as in the table row that has a reason.
TEST_F(VLDErrorCatalogue, ExceptionWithoutReasonHasNoFailureReason) {
    const Ref<const ErrorInfo> error = errorFromException("std::invalid_argument", "");
    EXPECT_EQ(error->code(), 2);
    EXPECT_EQ(error->description(), "std::invalid_argument");
    EXPECT_EQ(error->failureReason(), "");
    EXPECT_EQ(error->recoverySuggestion(), kExceptionRecovery);
}

// The entry builds an error on every call, but sets its flag to true for at most one call in the
// life of the program, also when several threads fail at the same moment.
TEST_F(VLDErrorCatalogue, ApplicationSupportFileCreateIsFirstOncePerRun) {
    // Other tests of this program may have called it already: count the first reports over many threads.
    std::atomic<int> firsts{0};
    std::vector<std::thread> writers;
    // Eight threads make overlapping calls likely. They share the counter by reference, which is
    // valid because all are joined before it goes out of scope; it is atomic because several may
    // add to it at once.
    for (int i = 0; i < 8; ++i)
        writers.emplace_back([&] {
            // Local to each thread and false at the start, so the counter goes up only if the
            // entry itself wrote true.
            bool first = false;
            // The error is checked in every thread: not being first affects the flag only, never
            // whether an error object is returned.
            const Ref<const ErrorInfo> error = applicationSupportFileCreateError(&first);
            EXPECT_TRUE(error) << "every failure has its error object";
            if (first)
                ++firsts;
        });
    // Makes the count final before it is read. It is also required by the language: destroying a
    // std::thread that is still joinable ends the program.
    for (std::thread& writer : writers)
        writer.join();
    // At most one, not exactly one. Run alone, this test can count 1; after the table-driven
    // tests, which call the same entry, it can count 0.
    EXPECT_LE(firsts.load(), 1);
    // Starts as true so that the check below passes only if the entry writes false. By now the
    // threads have called it, so this call cannot be the first.
    bool first = true;
    EXPECT_TRUE(applicationSupportFileCreateError(&first));
    EXPECT_FALSE(first) << "a later call in the same run is not the first";
}
