#pragma once

#include "platform/ErrorInfo.h"

#include <cstdint>
#include <string_view>

// Every failure reported to the user as an error object is built here, one function per failure, so all
// texts are translated through one call. Each error has the domain "Velonmar_Error", its code and three
// texts localised when it is built: description, failure reason and recovery suggestion.
//
// Returning entries answer a new error. Storing entries write into the caller's error slot unless it is
// null or already holds an error (the first failure reported wins) and answer false, the failure result
// the caller passes on. Callers' texts are placed into a localised fixed text and are not localised.
// Entries hold no state but the once-per-run flag, so reading threads may build errors too.

inline constexpr std::string_view kVelonmarErrorDomain = "Velonmar_Error";

// The codes of the catalogue; several failures share one.
enum class VLDErrorCode : std::int64_t {
    fileSave = 1,
    exception = 2,
    userLibraryIcon = 2,
    drawingFileCreation = 2,
    divideByZero = 3,
    printOperationFailed = 5,
    exportTemporaryFile = 6,
    applicationSupportFolder = 6,
    corruptIconsetLayer = 6,
    applicationSupportFileCreate = 6,
    noViewer = 6,
    fileName = 7,
    saveOperationFailed = 8,
    writeDataFailed = 9,
    drawingBundlePreparation = 12,
    autoSave = 13,
    drawingDataPreparation = 13,
    drawingArchivePreparation = 14,
    tiffImagePreparation = 15,
    pdfImagePreparation = 16,
    svgExportPreparation = 17,
    formatConversionNoDetail = 18,
    formatConversion = 18,
    drawingReadFileType = 19,
    archiveNotSupported = 43,
    newVersionFormat = 44,
    fileRead = 44,
    sandboxReadBlocked = 44,
    dxfParse = 45,
    drawingFileMissing = 45,
    drawingReadAborted = 45,
    fileTypeNotSupported = 48,
    fileDelete = 56,
    pasteboardCopy = 57,
    svgMissingComma = 20,
    svgPointsIllegalCharacter = 20,
    svgOddPointCount = 23,
    svgParse = 25,
    svgTooManyGraphics = 25,
    svgNoGraphics = 26,
    svgGeometry = 27,
    svgTransform = 28,
    svgStyleStack = 29,
    svgBadStyle = 30,
    svgHexadecimalValue = 31,
    svgMiterLimit = 32,
    svgDashArray = 33,
    svgUnits = 34,
    svgLength = 35,
    svgDefs = 36,
    svgUnsupportedUrl = 37,
    svgTextProcessing = 38,
    svgFont = 39,
    svgTextAnchor = 40,
    svgStringEncoding = 41,
    svgCDataClassName = 52,
    svgCDataAttributeFormat = 53,
    svgCDataMissingBracket = 54,
    svgCDataNoSubstitutions = 55,
};

// Documents, files, panels and export.
platform::Ref<const platform::ErrorInfo> fileSaveError();
platform::Ref<const platform::ErrorInfo> userLibraryIconError();
platform::Ref<const platform::ErrorInfo> drawingFileCreationError();
platform::Ref<const platform::ErrorInfo> divideByZeroError();
platform::Ref<const platform::ErrorInfo> printOperationFailedError();
platform::Ref<const platform::ErrorInfo> duplicatePrintOperationFailedError();
platform::Ref<const platform::ErrorInfo> exportTemporaryFileError();
platform::Ref<const platform::ErrorInfo> applicationSupportFolderError();
platform::Ref<const platform::ErrorInfo> corruptIconsetLayerError();
platform::Ref<const platform::ErrorInfo> fileNameError();
platform::Ref<const platform::ErrorInfo> saveOperationFailedError();
platform::Ref<const platform::ErrorInfo> writeDataFailedError();
platform::Ref<const platform::ErrorInfo> drawingBundlePreparationError();
platform::Ref<const platform::ErrorInfo> autoSaveError();
platform::Ref<const platform::ErrorInfo> drawingDataPreparationError();
platform::Ref<const platform::ErrorInfo> drawingArchivePreparationError();
platform::Ref<const platform::ErrorInfo> tiffImagePreparationError();
platform::Ref<const platform::ErrorInfo> pdfImagePreparationError();
platform::Ref<const platform::ErrorInfo> svgExportPreparationError();
platform::Ref<const platform::ErrorInfo> formatConversionNoDetailError();
platform::Ref<const platform::ErrorInfo> drawingReadFileTypeError();
bool archiveNotSupportedError(platform::Ref<const platform::ErrorInfo>* slot);
bool newVersionFormatError(platform::Ref<const platform::ErrorInfo>* slot);
bool fileReadError(platform::Ref<const platform::ErrorInfo>* slot);
// What is wrong with a file that did not open as a drawing.
enum class VLDFileReadProblem { notFound, folder, noPermission, empty, damaged, notADrawing };
// The file read error of a file, named: "File Read Error", a failure reason that names the file and says
// what is wrong with it (for a damaged file, detail says how, in the reader's words), and the recovery text.
platform::Ref<const platform::ErrorInfo>
fileReadErrorForFile(std::string_view fileName, VLDFileReadProblem problem, std::string_view detail = {});
// A drawing whose shared stored entries, placed by its graphics, would take far more memory than a file
// of its size may.
platform::Ref<const platform::ErrorInfo> storedEntryExpansionError();
bool fileTypeNotSupportedError(platform::Ref<const platform::ErrorInfo>* slot);
platform::Ref<const platform::ErrorInfo> fileDeleteError();
platform::Ref<const platform::ErrorInfo> pasteboardCopyError();
// SVG import, all with the failure reason "Your drawing failed to import.".
bool svgMissingCommaError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgPointsIllegalCharacterError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgIllegalCharacterError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgOddPointCountError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgParseError(platform::Ref<const platform::ErrorInfo>* slot);
// A parse ended because the file makes more graphics than a file of its size may.
bool svgTooManyGraphicsError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgNoGraphicsError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgGeometryError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgTransformError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgStyleStackError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgBadStyleError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgHexadecimalValueError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgMiterLimitError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgDashArrayError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgUnitsError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgLengthError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgDefsError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgUnsupportedUrlError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgTextProcessingError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgFontError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgTextAnchorError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgStringEncodingError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgCDataClassNameError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgCDataAttributeFormatError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgCDataMissingBracketError(platform::Ref<const platform::ErrorInfo>* slot);
bool svgCDataNoSubstitutionsError(platform::Ref<const platform::ErrorInfo>* slot);

// Caller texts: the system details follow the fixed recovery text.
platform::Ref<const platform::ErrorInfo> formatConversionError(std::string_view details);
// A bitmap of wide × high pixels asked for, beyond the most pixels a side (limit) a bitmap can have.
platform::Ref<const platform::ErrorInfo> bitmapTooLargeError(std::int64_t wide, std::int64_t high, int limit);
// The location follows the fixed recovery text.
platform::Ref<const platform::ErrorInfo> dxfParseError(std::string_view location);
// The parse error's code for a binary DXF file whose pair at byte is cut short, or that ends without its
// "EOF": the recovery names the byte.
platform::Ref<const platform::ErrorInfo> dxfBinaryCutError(std::size_t byte);
// The file name stands in brackets between the two fixed recovery texts.
platform::Ref<const platform::ErrorInfo> drawingFileMissingError(std::string_view fileName);
// No failure reason; the drawing name follows the fixed recovery text.
platform::Ref<const platform::ErrorInfo> drawingReadAbortedError(std::string_view drawingName);
// Storing; the text follows the fixed description.
bool sandboxReadBlockedError(platform::Ref<const platform::ErrorInfo>* slot, std::string_view text);

// The error of a failed write into the application support folder. Always answers the error; firstInRun,
// when given, is set true only for the first call of the run, so the user is shown this failure once
// however many writes fail.
platform::Ref<const platform::ErrorInfo> applicationSupportFileCreateError(bool* firstInRun = nullptr);
// A file was written for the user to read (the manual) but no program is installed to show files of its
// kind: the error says where the file is.
platform::Ref<const platform::ErrorInfo> noViewerError(std::string_view kind, std::string_view path);
// Forgets that the support folder's failure was told, as a new run would.
void forgetApplicationSupportFileCreateReport();

// An error from a caught exception: its name as the description and its reason as the failure reason,
// each left out when empty and neither localised.
platform::Ref<const platform::ErrorInfo> errorFromException(std::string_view name, std::string_view reason);
