/*
 * Builds the user-facing errors as ErrorInfo objects, all in one domain and each with a numeric
 * code. Fixed texts sit in constant Entry records that build localises at the moment of the call;
 * functions that weave in a file name, size or path assemble their texts themselves, and both ways
 * end in make. Some functions return the new error, others offer it to a caller's slot and answer
 * a bool, leaving an error already there untouched. The one piece of shared mutable state is an
 * atomic flag that marks the first support-file failure of a run.
 */
#include "foundation/VLDErrorCatalogue.h"

#include "foundation/VLDLocalization.h"

#include <atomic>
#include <string>

using platform::ErrorInfo;
using platform::Ref;

namespace {

// The constant texts of one error. The views point at string literals, which live as long as the
// program, so an Entry owns nothing and can be constexpr. The English texts double as lookup keys
// for localisation: rewording one, even by a letter, separates it from its translations.
struct Entry {
    VLDErrorCode code;
    std::string_view description;
    std::string_view failureReason;
    std::string_view recoverySuggestion;
};

// The single place where an ErrorInfo is created here, so the domain and the code conversion stay
// uniform. It localises nothing: callers pass texts that are ready to show.
Ref<const ErrorInfo> make(VLDErrorCode code, std::string_view description, std::string_view failureReason,
                          std::string_view recoverySuggestion) {
    return ErrorInfo::make(kVelonmarErrorDomain, static_cast<std::int64_t>(code), description, failureReason,
                           recoverySuggestion);
}

// Texts are looked up when the error is built, so an error shows the interface language of the run.
Ref<const ErrorInfo> build(const Entry& entry) {
    return make(entry.code, localizedAppString(entry.description), localizedAppString(entry.failureReason),
                localizedAppString(entry.recoverySuggestion));
}

// Offers an error to a caller's slot. False comes back both for a null slot and for one already
// filled, so false does not mean that no error is present. Example: if svgLengthError filled the
// slot and an outer call then reports svgParseError, the slot keeps the length error and the
// second call returns false.
bool store(Ref<const ErrorInfo>* slot, const Entry& entry) {
    // Testing before building also saves the three text lookups when the error would be dropped
    // anyway.
    if (!slot || *slot)
        return false; // an error reported by an inner call stays in place
    return platform::storeFirstError(slot, build(entry));
}

// "%@ %@": the localised fixed text, a blank and the caller's text.
std::string joined(std::string_view fixedText, std::string_view callerText) {
    // Only the fixed part goes through localisation; the caller's text is appended as it is, since
    // it varies from call to call and cannot serve as a lookup key.
    std::string text = localizedAppString(fixedText);
    text += ' ';
    text += callerText;
    return text;
}

// Shared failure reason of the SVG import entries: their descriptions name the cause, and this
// line says what it led to. A change here reaches them all.
constexpr std::string_view kSvgImportReason = "Your drawing failed to import.";

// Used when a save appears to have written nothing. More specific save failures have entries of
// their own further down, such as kFileName, kWriteDataFailed and kDrawingBundlePreparation.
constexpr Entry kFileSave{VLDErrorCode::fileSave, "File Save Error", "Caution Data Did Not Save?",
                          "Please verify results, it appears that nothing was saved."};
constexpr Entry kUserLibraryIcon{VLDErrorCode::userLibraryIcon, "User Library Error: Cannot add icon.",
                                 "No library element.",
                                 "Create an element then click this button to add the icon graphic."};
constexpr Entry kDrawingFileCreation{VLDErrorCode::drawingFileCreation, "Read Drawing Error",
                                     "Drawing File creation error?",
                                     "Contact Velonmar Support, send drawing file with report email."};
constexpr Entry kDivideByZero{
    VLDErrorCode::divideByZero, "Divide By Zero Error.", "Graphic Element Too Small For Operation.",
    "Operation is ill defined for the small graphic size, Increase size of graphic."};
// Two public functions build this entry, so a change of its code or texts shows in both.
constexpr Entry kPrintOperationFailed{VLDErrorCode::printOperationFailed, "Print Operation Failed.",
                                      "Printing the drawing seems to have failed.",
                                      "Please verify results, it appears that nothing was printed."};
constexpr Entry kExportTemporaryFile{
    VLDErrorCode::exportTemporaryFile, "Export Operation Failed.",
    "Export of the drawing could not create temporary file in Applications Support folder.",
    "Please verify results, it appears that nothing was saved."};
constexpr Entry kApplicationSupportFolder{
    VLDErrorCode::applicationSupportFolder, "Application Support folder not found.",
    "Unexpected system call result.", "Check system and folder privileges for your Library folder."};
constexpr Entry kCorruptIconsetLayer{VLDErrorCode::corruptIconsetLayer,
                                     "Corrupt Iconset Specification Layer.", "Invalid bounding definitions.",
                                     "Check graphics on the iconset definition layer, make certain all are "
                                     "grouped and contain a valid icon name."};
constexpr Entry kFileName{
    VLDErrorCode::fileName, "Problem with file name.",
    "Save had problems creating valid file and folder access name.",
    "WARNING - nothing was saved. Try again and verify (or change) the file name and destination folder."};
// Differs from kWriteDataFailed in code and advice: this one suggests copying everything into a
// new drawing, while the other warns that the changes are probably not saved.
constexpr Entry kSaveOperationFailed{
    VLDErrorCode::saveOperationFailed, "Save Operation Failed.",
    "There were problems with the Save operation, limited information was provided by the operating system.",
    "Please verify results, it appears that nothing was saved. We suspect system issues. Possible fail safe: "
    "create a new empty drawing then select all and copy from this drawing to the new drawing and try to "
    "save the new drawing."};
constexpr Entry kWriteDataFailed{
    VLDErrorCode::writeDataFailed, "Write Data for Drawing Failed.",
    "The write operation for your drawing failed, with no cause reported from the operating system.",
    "Caution, your changes and drawing are probably not saved. This is highly unusual as no reason was "
    "provided to the Velonmar application. System issues are suspected."};
// Bundle and data preparation give the same advice but have separate codes, so a report tells
// which stage failed.
constexpr Entry kDrawingBundlePreparation{VLDErrorCode::drawingBundlePreparation,
                                          "Drawing Bundle Preparation Error.",
                                          "Your drawing failed to prepare properly.",
                                          "Caution: nothing was saved. Try changing to Velonmar Binary "
                                          "format, or Email Velonmar support for assistance."};
constexpr Entry kAutoSave{VLDErrorCode::autoSave, "Auto Save Problem.", "No original drawing.",
                          "You will need to perform Save As to create an original drawing."};
constexpr Entry kDrawingDataPreparation{VLDErrorCode::drawingDataPreparation,
                                        "Drawing Data Preparation Error",
                                        "Your drawing failed to prepare to write.",
                                        "Caution: nothing was saved. Try changing to Velonmar Binary format, "
                                        "or Email Velonmar support for assistance."};
constexpr Entry kDrawingArchivePreparation{
    VLDErrorCode::drawingArchivePreparation, "Drawing Archive Preparation Error.",
    "Your drawing failed to archive for saving to the hard drive.",
    "Caution: nothing was saved. Fail Safe Proceedure: try changing save format to Velonmar Graphic Format."};
// bitmapTooLargeError uses the same code with texts that quote the actual sizes, so a handler that
// tests for this code meets both errors.
constexpr Entry kTiffImagePreparation{VLDErrorCode::tiffImagePreparation,
                                      "Drawing TIFF Image Preparation Error.",
                                      "Your drawing failed to convert to the TIFF bitmap image format.",
                                      "The drawing page(s) size is probably too large for this format. Try "
                                      "using Export instead and selecting a smaller region for the drawing."};
constexpr Entry kPdfImagePreparation{VLDErrorCode::pdfImagePreparation,
                                     "Drawing PDF Image Preparation Error.",
                                     "Your drawing failed to convert to the PDF format.",
                                     "This is unusual. Try using Export instead or contact Velonmar support "
                                     "and attach the original drawing to your email."};
constexpr Entry kSvgExportPreparation{
    VLDErrorCode::svgExportPreparation, "Drawing SVG Export Preparation Error.",
    "Your drawing failed to convert to the SVG format.",
    "This is unusual. Contact Velonmar support and attach the original drawing to your email."};
// The variant for a conversion that failed without details. formatConversionError has the same
// description and reason but its own code, and puts the system's details in the advice.
constexpr Entry kFormatConversionNoDetail{
    VLDErrorCode::formatConversionNoDetail, "Drawing Format Conversion Preparation Error.",
    "Your drawing failed to convert.",
    "The drawing page(s) size is probably too large for this format. Try using PDF for your output format."};
constexpr Entry kDrawingReadFileType{
    VLDErrorCode::drawingReadFileType, "Drawing Read File Type Error.", "Your drawing failed to read.",
    "The drawing probably has an incorrect file extension, perhaps it was inadvertently modified."};
constexpr Entry kArchiveNotSupported{
    VLDErrorCode::archiveNotSupported, "Archive Not Supported",
    "This archive type is not understood by Velonmar.",
    "You may need to unzip, or open the archive file from the Finder before opeing with Velonmar."};
constexpr Entry kNewVersionFormat{VLDErrorCode::newVersionFormat, "New Version Format.",
                                  "File Format Not Understood.",
                                  "Arrange to save the drawing in a reverse compatible format."};
// Besides fileReadError, fileReadErrorForFile borrows the description and the recovery suggestion
// from here and supplies its own failure reason. Editing those two texts therefore changes both
// errors.
constexpr Entry kFileRead{
    VLDErrorCode::fileRead, "File Read Error",
    "Corrupt file, incorrect file extension, unsupported file format?",
    "This drawing did not read properly. The file may be corrupt or Velonmar encountered a problem "
    "converting the data. Check the contents of the file, or send the problem file to Velonmar support for "
    "clarification and possible recovery."};
// Carries the code of kFileRead, so a handler that tests the code treats it as an ordinary read
// failure; only the reason and the advice set it apart.
constexpr Entry kStoredEntryExpansion{
    VLDErrorCode::fileRead, "File Read Error",
    "The drawing's shared shapes or pictures would expand past the memory a file of its size may take.",
    "The file may be damaged or made to exhaust memory. It was not opened."};
constexpr Entry kFileTypeNotSupported{
    VLDErrorCode::fileTypeNotSupported, "File Type Not Supported", "Caution Velonmar Could Be Damaged?",
    "This file type is not understood by Velonmar. The problem could be with the extension."};
constexpr Entry kFileDelete{VLDErrorCode::fileDelete, "File Delete Error", "Possible: Data Not Saved",
                            "Check operating sytem permissions."};
constexpr Entry kPasteboardCopy{VLDErrorCode::pasteboardCopy, "Copy Error",
                                "Caution: Data Not Saved To Pasteboard.",
                                "Report Error to Velonmar Support."};
constexpr Entry kSvgMissingComma{
    VLDErrorCode::svgMissingComma, "SVG Parse Error of Points sequence, missing comma in point pair.",
    kSvgImportReason,
    "Correct the svg source file with a text editor or report the error to the authoring organization."};
constexpr Entry kSvgPointsIllegalCharacter{
    VLDErrorCode::svgPointsIllegalCharacter, "SVG Parse Error of Points sequence, illegal character.",
    kSvgImportReason,
    "Correct the svg source file with a text editor or report the error to the authoring organization."};
constexpr Entry kSvgOddPointCount{
    VLDErrorCode::svgOddPointCount, "SVG Parse Error of Points sequence, odd number of values.",
    kSvgImportReason,
    "Correct the svg source file with a text editor or report the error to the authoring organization."};
// The general SVG parse failure. Since a filled slot is kept, it gets into the slot only when
// nothing more precise was stored first.
constexpr Entry kSvgParse{
    VLDErrorCode::svgParse, "SVG Parse Error.", kSvgImportReason,
    "Correct the svg source file with a text editor or report the error to the authoring organization."};
// The only SVG import entry whose advice is to split the drawing rather than to correct the
// source.
constexpr Entry kSvgTooManyGraphics{VLDErrorCode::svgTooManyGraphics,
                                    "SVG Error: the file makes too many graphics.", kSvgImportReason,
                                    "Divide the drawing into several files."};
constexpr Entry kSvgNoGraphics{
    VLDErrorCode::svgNoGraphics, "SVG Error: no graphics found.", kSvgImportReason,
    "Correct the svg source file with a text editor or report the error to the authoring organization."};
constexpr Entry kSvgGeometry{
    VLDErrorCode::svgGeometry, "SVG Error: invalid geometry found.", kSvgImportReason,
    "Correct the svg source file with a text editor or report the error to the authoring organization."};
constexpr Entry kSvgTransform{
    VLDErrorCode::svgTransform, "SVG Error: bad transform.", kSvgImportReason,
    "Correct the svg source file with a text editor, check case sensitive name error."};
// This and kSvgBadStyle read the same to the user; the code alone tells the two apart, so it is
// the part to quote when tracing a report.
constexpr Entry kSvgStyleStack{VLDErrorCode::svgStyleStack, "SVG Error: bad style.", kSvgImportReason,
                               "Correct the svg source file with a text editor."};
constexpr Entry kSvgBadStyle{VLDErrorCode::svgBadStyle, "SVG Error: bad style.", kSvgImportReason,
                             "Correct the svg source file with a text editor."};
constexpr Entry kSvgHexadecimalValue{VLDErrorCode::svgHexadecimalValue,
                                     "SVG Error: incorrect Hexidecimal value.", kSvgImportReason,
                                     "Correct the svg source file with a text editor."};
constexpr Entry kSvgMiterLimit{VLDErrorCode::svgMiterLimit, "SVG Error: invaid Miter Limit.",
                               kSvgImportReason, "Correct the svg source file with a text editor."};
constexpr Entry kSvgDashArray{VLDErrorCode::svgDashArray, "SVG Error: invaid Dash Array sequence.",
                              kSvgImportReason, "Correct the svg source file with a text editor."};
constexpr Entry kSvgUnits{VLDErrorCode::svgUnits, "SVG Error: invaid Units specification.", kSvgImportReason,
                          "Correct the svg source file with a text editor."};
constexpr Entry kSvgLength{VLDErrorCode::svgLength, "SVG Error: invaid Length specification.",
                           kSvgImportReason, "Correct the svg source file with a text editor."};
constexpr Entry kSvgDefs{VLDErrorCode::svgDefs, "SVG Error: invaid defs specification.", kSvgImportReason,
                         "Correct the svg source file with a text editor."};
constexpr Entry kSvgUnsupportedUrl{VLDErrorCode::svgUnsupportedUrl,
                                   "SVG Error: unsupported url specification.", kSvgImportReason,
                                   "Correct the svg source file with a text editor."};
constexpr Entry kSvgTextProcessing{VLDErrorCode::svgTextProcessing, "SVG Error: text processing issue.",
                                   kSvgImportReason, "Correct the svg source file with a text editor."};
constexpr Entry kSvgFont{VLDErrorCode::svgFont, "SVG Error: font processing error.", kSvgImportReason,
                         "Correct the svg source file with a text editor."};
constexpr Entry kSvgTextAnchor{VLDErrorCode::svgTextAnchor, "SVG Error: text anchor processing error.",
                               kSvgImportReason, "Correct the svg source file with a text editor."};
constexpr Entry kSvgStringEncoding{VLDErrorCode::svgStringEncoding, "SVG Error: Unsupported String Encoding.",
                                   kSvgImportReason, "Correct the svg source file with a text editor."};
// The four CData entries say "CData" in the description because their reason and advice are the
// general SVG ones and would not show where to look.
constexpr Entry kSvgCDataClassName{VLDErrorCode::svgCDataClassName,
                                   "SVG CData Error: invaid class name in CData.", kSvgImportReason,
                                   "Correct the svg source file with a text editor."};
constexpr Entry kSvgCDataAttributeFormat{VLDErrorCode::svgCDataAttributeFormat,
                                         "SVG CData Error: invaid attribute format.", kSvgImportReason,
                                         "Correct the svg source file with a text editor."};
constexpr Entry kSvgCDataMissingBracket{VLDErrorCode::svgCDataMissingBracket,
                                        "SVG CData Error: missing right bracket.", kSvgImportReason,
                                        "Correct the svg source file with a text editor."};
constexpr Entry kSvgCDataNoSubstitutions{VLDErrorCode::svgCDataNoSubstitutions,
                                         "SVG CData Error: no substitutions found.", kSvgImportReason,
                                         "Correct the svg source file with a text editor."};

// True once an application-support file failure has been reported, until
// forgetApplicationSupportFileCreateReport clears it. It covers the whole process, not one drawing
// or file.
std::atomic<bool> applicationSupportFileCreateReported{false};

} // namespace

// Functions of this form hand the error back and touch no slot. Each call looks the texts up
// again, so nothing is cached between calls.
platform::Ref<const platform::ErrorInfo> fileSaveError() {
    return build(kFileSave);
}
platform::Ref<const platform::ErrorInfo> userLibraryIconError() {
    return build(kUserLibraryIcon);
}
platform::Ref<const platform::ErrorInfo> drawingFileCreationError() {
    return build(kDrawingFileCreation);
}
platform::Ref<const platform::ErrorInfo> divideByZeroError() {
    return build(kDivideByZero);
}
platform::Ref<const platform::ErrorInfo> printOperationFailedError() {
    return build(kPrintOperationFailed);
}
// Gives the same code and texts as printOperationFailedError, so the two cannot be told apart from
// the result.
platform::Ref<const platform::ErrorInfo> duplicatePrintOperationFailedError() {
    return build(kPrintOperationFailed);
}
platform::Ref<const platform::ErrorInfo> exportTemporaryFileError() {
    return build(kExportTemporaryFile);
}
platform::Ref<const platform::ErrorInfo> applicationSupportFolderError() {
    return build(kApplicationSupportFolder);
}
platform::Ref<const platform::ErrorInfo> corruptIconsetLayerError() {
    return build(kCorruptIconsetLayer);
}
platform::Ref<const platform::ErrorInfo> fileNameError() {
    return build(kFileName);
}
platform::Ref<const platform::ErrorInfo> saveOperationFailedError() {
    return build(kSaveOperationFailed);
}
platform::Ref<const platform::ErrorInfo> writeDataFailedError() {
    return build(kWriteDataFailed);
}
platform::Ref<const platform::ErrorInfo> drawingBundlePreparationError() {
    return build(kDrawingBundlePreparation);
}
// Reports that automatic saving has no original drawing to work from, so the advice is to use Save
// As first rather than to try again.
platform::Ref<const platform::ErrorInfo> autoSaveError() {
    return build(kAutoSave);
}
platform::Ref<const platform::ErrorInfo> drawingDataPreparationError() {
    return build(kDrawingDataPreparation);
}
platform::Ref<const platform::ErrorInfo> drawingArchivePreparationError() {
    return build(kDrawingArchivePreparation);
}
platform::Ref<const platform::ErrorInfo> tiffImagePreparationError() {
    return build(kTiffImagePreparation);
}
platform::Ref<const platform::ErrorInfo> pdfImagePreparationError() {
    return build(kPdfImagePreparation);
}
platform::Ref<const platform::ErrorInfo> svgExportPreparationError() {
    return build(kSvgExportPreparation);
}
// For callers without a system message; with one, formatConversionError passes it on to support.
platform::Ref<const platform::ErrorInfo> formatConversionNoDetailError() {
    return build(kFormatConversionNoDetail);
}
platform::Ref<const platform::ErrorInfo> drawingReadFileTypeError() {
    return build(kDrawingReadFileType);
}
// The first of the slot functions. They answer through store, so a null slot is allowed and yields
// false, and an earlier error survives the call.
bool archiveNotSupportedError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kArchiveNotSupported);
}
bool newVersionFormatError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kNewVersionFormat);
}
// The generic read failure, without a file name; fileReadErrorForFile gives the file and the cause
// under the same code.
bool fileReadError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kFileRead);
}
// Names the file and the cause of a failed read. The problem selects a template whose first %@
// takes the file name; the template for damaged files has a second %@ for the detail, which the
// other causes have no place for. Example: notFound with plan.dxf reads "The file “plan.dxf” was
// not found.", while damaged with the detail "Bad header." reads "“plan.dxf” could not be read.
// Bad header."
platform::Ref<const platform::ErrorInfo>
fileReadErrorForFile(std::string_view fileName, VLDFileReadProblem problem, std::string_view detail) {
    std::string_view reason;
    switch (problem) {
    case VLDFileReadProblem::notFound:
        reason = "The file “%@” was not found.";
        break;
    case VLDFileReadProblem::folder:
        reason = "“%@” is a folder, not a drawing.";
        break;
    case VLDFileReadProblem::noPermission:
        reason = "You have no permission to read “%@”.";
        break;
    case VLDFileReadProblem::empty:
        reason = "“%@” is empty.";
        break;
    case VLDFileReadProblem::damaged:
        reason = "“%@” could not be read. %@";
        break;
    case VLDFileReadProblem::notADrawing:
        reason = "“%@” is not a drawing Velonmar can read.";
        break;
    }
    // The template is localised before the names are put in, because the lookup needs the constant
    // text; a template with a file name already in it would not match a translation.
    return make(VLDErrorCode::fileRead, localizedAppString(kFileRead.description),
                formatWithObjects(localizedAppString(reason), {std::string(fileName), std::string(detail)}),
                localizedAppString(kFileRead.recoverySuggestion));
}
platform::Ref<const platform::ErrorInfo> storedEntryExpansionError() {
    return build(kStoredEntryExpansion);
}
bool fileTypeNotSupportedError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kFileTypeNotSupported);
}
platform::Ref<const platform::ErrorInfo> fileDeleteError() {
    return build(kFileDelete);
}
platform::Ref<const platform::ErrorInfo> pasteboardCopyError() {
    return build(kPasteboardCopy);
}
// The SVG reporters from here down suit nested parsing: the innermost call sees the exact cause
// and reports first, and outer calls may then report a broader error without overwriting it.
bool svgMissingCommaError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgMissingComma);
}
bool svgPointsIllegalCharacterError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgPointsIllegalCharacter);
}
// Stores the same entry as svgPointsIllegalCharacterError, so the code and the message do not show
// which of the two functions was called.
bool svgIllegalCharacterError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgPointsIllegalCharacter);
}
bool svgOddPointCountError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgOddPointCount);
}
bool svgParseError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgParse);
}
bool svgTooManyGraphicsError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgTooManyGraphics);
}
bool svgNoGraphicsError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgNoGraphics);
}
bool svgGeometryError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgGeometry);
}
bool svgTransformError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgTransform);
}
bool svgStyleStackError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgStyleStack);
}
bool svgBadStyleError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgBadStyle);
}
bool svgHexadecimalValueError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgHexadecimalValue);
}
bool svgMiterLimitError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgMiterLimit);
}
bool svgDashArrayError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgDashArray);
}
bool svgUnitsError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgUnits);
}
bool svgLengthError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgLength);
}
bool svgDefsError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgDefs);
}
bool svgUnsupportedUrlError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgUnsupportedUrl);
}
bool svgTextProcessingError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgTextProcessing);
}
bool svgFontError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgFont);
}
bool svgTextAnchorError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgTextAnchor);
}
bool svgStringEncodingError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgStringEncoding);
}
bool svgCDataClassNameError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgCDataClassName);
}
bool svgCDataAttributeFormatError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgCDataAttributeFormat);
}
bool svgCDataMissingBracketError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgCDataMissingBracket);
}
bool svgCDataNoSubstitutionsError(platform::Ref<const platform::ErrorInfo>* slot) {
    return store(slot, kSvgCDataNoSubstitutions);
}

// Places the system's message at the end of the recovery suggestion, where the user can pass it on
// to support. That part stays in the language it arrived in.
Ref<const ErrorInfo> formatConversionError(std::string_view details) {
    return make(
        VLDErrorCode::formatConversion, localizedAppString("Drawing Format Conversion Preparation Error."),
        localizedAppString("Your drawing failed to convert."),
        joined("The drawing conversion error. Please contact Velonmar support. System details for support "
               "engineer follow: ",
               details));
}

// The sizes are 64-bit so that a request beyond the range of int can still be quoted as it was
// made. Example: wide 40000, high 30000 and limit 32767 make the reason end in "32767 (40000 ×
// 30000 asked for)."
Ref<const ErrorInfo> bitmapTooLargeError(std::int64_t wide, std::int64_t high, int limit) {
    return make(VLDErrorCode::tiffImagePreparation, localizedAppString("The bitmap would be too large."),
                joined(localizedAppString("A bitmap can have at most this many pixels a side:"),
                       std::to_string(limit) + " (" + std::to_string(wide) + " × " + std::to_string(high) +
                           " " + localizedAppString("asked for") + ")."),
                localizedAppString("Export a smaller area, or lower the resolution or the expansion."));
}

Ref<const ErrorInfo> dxfParseError(std::string_view location) {
    return make(VLDErrorCode::dxfParse, localizedAppString("DXF Parse Error"),
                localizedAppString("Problem with DXF content."),
                joined("Use a text editor to investigate the problem at:", location));
}

// Has the code, description and reason of dxfParseError, so handlers see one kind of DXF failure.
// The advice gives a byte offset instead of a free-text location, since a binary file has no lines
// to look up; byte 2048 makes it end in "at byte 2048."
Ref<const ErrorInfo> dxfBinaryCutError(std::size_t byte) {
    return make(VLDErrorCode::dxfParse, localizedAppString("DXF Parse Error"),
                localizedAppString("Problem with DXF content."),
                joined("The binary DXF file is cut short or ends before its EOF, at byte",
                       std::to_string(byte) + "."));
}

// The name of the missing file goes into the advice between two separately localised halves, so
// neither lookup key depends on the name.
Ref<const ErrorInfo> drawingFileMissingError(std::string_view fileName) {
    // "%@ (%@) %@"
    std::string recovery =
        localizedAppString("This drawing did not read properly. Velonmar could did not locate the file");
    // The blanks and brackets around the name are added here and not in the localised halves; a
    // translation that brought its own would double them.
    recovery += " (";
    recovery += fileName;
    recovery += ") ";
    recovery += localizedAppString("It is possible the drawing was moved to a new location, or deleted. Use "
                                   "Spotlight to search for the file or Time Machine to recover.");
    return make(VLDErrorCode::drawingFileMissing, localizedAppString("Drawing Read Error"),
                localizedAppString("Missing file, file moved to a new location?"), recovery);
}

// Reports a read that the user stopped with the Shift key. The failure reason is left empty, and
// the drawing name goes into the recovery suggestion.
Ref<const ErrorInfo> drawingReadAbortedError(std::string_view drawingName) {
    return make(VLDErrorCode::drawingReadAborted, localizedAppString("Drawing Read Error for file: "), {},
                joined(" Shift key abort for drawing: ", drawingName));
}

// Follows the same slot rule as store but cannot use it: the description carries the caller's
// text, so there is no constant Entry to pass. A null or filled slot is refused before any text is
// built.
bool sandboxReadBlockedError(Ref<const ErrorInfo>* slot, std::string_view text) {
    if (!slot || *slot)
        return false;
    return platform::storeFirstError(
        slot, make(VLDErrorCode::sandboxReadBlocked, joined("Sandbox Block. Read Not Allowed: ", text),
                   localizedAppString("Sandboxed by OS, random access not allowed for read."),
                   localizedAppString("The external SVG resouce must be embedded in the SVG file.")));
}

// Builds the error at each call and tells through firstInRun whether it is the first of the run,
// so a caller can warn the user once and stay quiet afterwards. firstInRun may be null, but such a
// call still uses up the first report, and a later caller is told false.
Ref<const ErrorInfo> applicationSupportFileCreateError(bool* firstInRun) {
    // Writers on several threads may fail at once: exactly one of them is told it is the first.
    const bool first = !applicationSupportFileCreateReported.exchange(true);
    // exchange returns the old value: false at the first call, which makes first true, and true at
    // later calls until the flag is cleared.
    if (firstInRun)
        *firstInRun = first;
    return make(VLDErrorCode::applicationSupportFileCreate,
                localizedAppString("Application Support file create error."),
                localizedAppString("Unexpected system call result."),
                localizedAppString("Check system and privileges for your Application support folder."));
}

// The kind is a file type as shown to the user, such as PDF, and the path tells where the file is.
// Arguments are listed in the order of the placeholders: the advice names the path before the
// kind, so its list does too, and whoever rewords that text must keep the order or change the
// list.
Ref<const ErrorInfo> noViewerError(std::string_view kind, std::string_view path) {
    return make(VLDErrorCode::noViewer,
                formatWithObjects(localizedAppString("No %@ Viewer Installed"), {kind}),
                formatWithObjects(localizedAppString("No program to show %@ files is installed."), {kind}),
                formatWithObjects(localizedAppString("The file is at “%@”. Install a %@ viewer, or open the "
                                                     "file with a program that shows it."),
                                  {path, kind}));
}

// Makes the next support-file failure count as the first again; errors already built are not
// affected.
void forgetApplicationSupportFileCreateReport() {
    applicationSupportFileCreateReported = false;
}

// Turns an exception into an error: its name becomes the description and its reason the failure
// reason. Both are passed on untranslated, as they are not known in advance; the advice is the one
// localised text.
Ref<const ErrorInfo> errorFromException(std::string_view name, std::string_view reason) {
    return make(VLDErrorCode::exception, name, reason,
                localizedAppString("Report Error to Velonmar Support."));
}
