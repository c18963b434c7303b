/*
 * Holds a drawing's print settings and moves them between three forms: the members themselves, the
 * platform's PrintInfo, and a stored property list. One table of stored fields drives both writing
 * and reading the list, so the two directions share their keys. New objects start as copies of a
 * shared default, which is the factory settings overlaid with the user defaults, built on first
 * use behind a mutex. A paper size with a zero side means the size is not resolved yet, and
 * copying and storing both treat that state specially. Where a job goes is passed to the platform
 * only when the platform chose it, not when it was read from a stored list.
 */
#include "document/VLDPrintInfo.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"

#include "platform/UserDefaults.h"

#include <cmath>
#include <mutex>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;
using platform::Size;

namespace {

// These strings are the stored names, shared by saved lists and the user defaults entry. Changing
// one makes values already stored under it read as missing.
constexpr std::string_view kPrinterNameKey = "PrinterName";
constexpr std::string_view kPrintJobDispositionKey = "PrintJobDisposition";
constexpr std::string_view kPrintSavePathKey = "PrintSavePath";
constexpr std::string_view kPaperNameKey = "PaperName";
constexpr std::string_view kOrientationKey = "Orientation";
constexpr std::string_view kFallBackWidthKey = "FallBackPaperSizeWidth";
constexpr std::string_view kFallBackHeightKey = "FallBackPaperSizeHeight";
constexpr std::string_view kPaperWidthKey = "PaperSizeWidth";
constexpr std::string_view kPaperHeightKey = "PaperSizeHeight";
constexpr std::string_view kScalingFactorKey = "PrintScalingFactor";
constexpr std::string_view kLeftMarginKey = "LeftMargin";
constexpr std::string_view kRightMarginKey = "RightMargin";
constexpr std::string_view kTopMarginKey = "TopMargin";
constexpr std::string_view kBottomMarginKey = "BottomMargin";
constexpr std::string_view kXPrintMirrorKey = "XPrintMirror";
constexpr std::string_view kYPrintMirrorKey = "YPrintMirror";
constexpr std::string_view kHorizontallyCenteredKey = "HorizontallyCentered";
constexpr std::string_view kVerticallyCenteredKey = "VerticallyCentered";
constexpr std::string_view kHorizontalPaginationKey = "HorizontalPagination";
constexpr std::string_view kVerticalPaginationKey = "VerticalPagination";
constexpr std::string_view kCopiesKey = "Copies";
constexpr std::string_view kPrintAllPagesKey = "PrintAllPages";
constexpr std::string_view kFirstPageKey = "FirstPage";
constexpr std::string_view kLastPageKey = "LastPage";
constexpr std::string_view kReversePageOrderKey = "ReversePageOrder";
constexpr std::string_view kMustCollateKey = "MustCollate";
constexpr std::string_view kPreviewPageNumberKey = "PreviewPageNumber";

// Margins of the factory settings, bottom included.
constexpr double kFactoryPrintMargin = 18;

PlistValue printIntegerValue(std::int64_t value) {
    return PlistValue::string(std::to_string(value));
}

// A missing key, or a value that is neither text nor number, leaves the member as it was. The
// value is cast to the member's own type without a range check, so a narrower member must be
// expected to hold what is stored.
template <typename Integer>
void readPrintInteger(const PlistValue& list, std::string_view key, Integer* value) {
    if (const PlistValue stored = list[key]; stored.isString() || stored.isNumber())
        *value = static_cast<Integer>(stored.integerValue());
}

// Both sides, or nothing.
std::optional<Size> storedPrintSize(const PlistValue& list, std::string_view widthKey,
                                    std::string_view heightKey) {
    // NAN marks a side that was not read, which zero could not do because zero is a possible
    // stored number. A list with a width of 612 and no height therefore gives nothing, and the
    // caller keeps the size it had instead of mixing old and new sides.
    double width = NAN;
    double height = NAN;
    readReal(list, widthKey, &width);
    readReal(list, heightKey, &height);
    if (std::isnan(width) || std::isnan(height))
        return std::nullopt;
    return platform::makeSize(width, height);
}

// Into a stored list or a dictionary being built.
template <typename List>
void setPrintSize(List& list, std::string_view widthKey, std::string_view heightKey, Size size) {
    list.set(std::string(widthKey), realPropertyValue(size.width));
    list.set(std::string(heightKey), realPropertyValue(size.height));
}

// Guards the pointer below, not the settings it points to. Callers of defaultPrintInfo work on the
// shared object after the lock is released.
std::mutex defaultPrintInfoMutex;
Ref<VLDPrintInfo> currentDefaultPrintInfo;

// Must start from initDefaultDefault and not from the default constructor: defaultPrintInfo calls
// this with the mutex held, and the default constructor would call defaultPrintInfo again and lock
// the same mutex twice.
Ref<VLDPrintInfo> makeDefaultPrintInfo() {
    Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
    const PlistValue stored =
        platform::UserDefaults::standardUserDefaults().objectForKey(kPrintInfoDefaultsKey);
    if (stored.isDictionary())
        info->loadPropertyListRepresentation(stored);
    return info;
}

} // namespace

// Copies member by member, so a new member needs a line here; without one, copies and newly made
// settings silently keep the factory value for it.
void copyPrintInfoFields(VLDPrintInfo& destination, const VLDPrintInfo& source) {
    destination.printer = source.printer;
    destination.savePath = source.savePath;
    destination.paper = source.paper;
    destination.pageOrientation = source.pageOrientation;
    destination.fallBackSize = source.fallBackSize;
    destination.setPrintScalingFactor(source.scalingFactor);
    destination.left = source.left;
    destination.right = source.right;
    destination.top = source.top;
    destination.bottom = source.bottom;
    destination.jobDisposition = source.jobDisposition;
    destination.centeredHorizontally = source.centeredHorizontally;
    destination.centeredVertically = source.centeredVertically;
    destination.paginationX = source.paginationX;
    destination.paginationY = source.paginationY;
    destination.copyCount = source.copyCount;
    destination.allPages = source.allPages;
    destination.pageFrom = source.pageFrom;
    destination.pageTo = source.pageTo;
    destination.reversed = source.reversed;
    destination.collated = source.collated;
    destination.previewPage = source.previewPage;
    // A size still to be resolved is resolved by the copy when it is first asked for.
    if (source.paperSizeValue.width != 0 && source.paperSizeValue.height != 0)
        destination.setPaperSize(source.paperSizeValue);
    else
        destination.paperSizeValue = source.paperSizeValue;
    destination.mirrorX = source.mirrorX;
    destination.mirrorY = source.mirrorY;
    // Travels with the disposition and the save path. Without it, a copy of settings confirmed in
    // the print dialog would go back to plain spooling.
    destination.jobDestinationFromSystem = source.jobDestinationFromSystem;
}

// Sets the factory values without touching the shared default, which makes it usable while that
// default is being built. The save path starts as empty text, not as nothing, so it is written to
// a stored list, while printInfoInitDictionary skips it.
VLDPrintInfo::VLDPrintInfo(FactoryTag)
    : savePath(std::string()), fallBackSize(classFallBackPaperSize()), left(kFactoryPrintMargin),
      right(kFactoryPrintMargin), top(kFactoryPrintMargin), bottom(kFactoryPrintMargin),
      jobDisposition(std::string(platform::kPrintSpoolJob)) {}

// Takes the shared default's values at this moment; later edits to the default do not reach this
// object. Locks the default's mutex, so it must not run while that is held.
VLDPrintInfo::VLDPrintInfo() {
    copyPrintInfoFields(*this, *defaultPrintInfo());
}

Ref<VLDPrintInfo> VLDPrintInfo::initDefaultDefault() {
    Ref<VLDPrintInfo> info = platform::make<VLDPrintInfo>(FactoryTag{});
    // Only the names of the system's default printer and paper are wanted, so the two list results
    // are passed as null.
    listPrintersAndPapers(std::nullopt, nullptr, nullptr, &info->printer, &info->paper);
    return info;
}

// Starts from the factory constructor because the fields are overwritten anyway; the default
// constructor would lock and copy the shared default for nothing.
Ref<VLDPrintInfo> VLDPrintInfo::copy() const {
    Ref<VLDPrintInfo> copied = platform::make<VLDPrintInfo>(FactoryTag{});
    copyPrintInfoFields(*copied, *this);
    return copied;
}

// A factor outside the range becomes 1; it is not moved to the nearer limit. One slightly above
// kMaxPrintScalingFactor thus prints at 1, not at the maximum.
void VLDPrintInfo::setPrintScalingFactor(double factor) {
    // Also catches a factor that is not a number.
    scalingFactor = factor >= kMinPrintScalingFactor && factor <= kMaxPrintScalingFactor ? factor : 1;
}

platform::PrintInfo VLDPrintInfo::printInfoInitDictionary() {
    platform::PrintInfo info;
    info.printer = resolveAndReturnPrinter();
    info.paperSize = paperSize();
    info.orientation = pageOrientation;
    // Only a destination that came in through setNSPrintInfo is passed on. Settings loaded from a
    // list have the flag cleared, so their stored disposition and save path are kept but the job
    // is spooled.
    if (jobDestinationFromSystem) {
        info.jobDisposition = jobDisposition;
        if (savePath && !savePath->empty())
            info.jobSavingPath = savePath;
    } else {
        info.jobDisposition = std::string(platform::kPrintSpoolJob);
    }
    if (paper && !paper->empty())
        info.paperName = paper;
    info.scalingFactor = scalingFactor;
    info.leftMargin = left;
    info.rightMargin = right;
    info.topMargin = top;
    info.bottomMargin = bottom;
    info.horizontallyCentered = centeredHorizontally;
    info.verticallyCentered = centeredVertically;
    info.horizontalPagination = paginationX;
    info.verticalPagination = paginationY;
    info.copies = copyCount;
    info.allPages = allPages;
    info.firstPage = pageFrom;
    info.lastPage = pageTo;
    info.reversePageOrder = reversed;
    info.mustCollate = collated;
    // The mirror flags and the preview page are not handed over, and setNSPrintInfo does not set
    // them either; they live only in this object, its copies and the stored list.
    return info;
}

platform::PrintInfo VLDPrintInfo::nsPrintInfo() {
    platform::PrintInfo info = printInfoInitDictionary();
    // The printer's own name replaces the resolved one only when it is a real name that the system
    // knows. For an unset, empty or placeholder name, or a printer that is gone, the resolved
    // printer stays.
    if (printer && !printer->empty() && *printer != kAnyPrinterName && systemPrinterExists(*printer))
        info.printer = printer;
    info.paperSize = paperSize();
    info.orientation = pageOrientation;
    info.leftMargin = left;
    info.rightMargin = right;
    info.topMargin = top;
    info.bottomMargin = bottom;
    if (!paper) {
        // The letter paper name is kept in this object as well as returned, so asking for the
        // platform settings can change the stored paper. An empty name does not count as unset
        // here.
        paper = std::string(kNaLetterPaperName);
        info.paperName = paper;
    }
    return info;
}

void VLDPrintInfo::setNSPrintInfo(const platform::PrintInfo& info) {
    if (!virtualPrinter())
        printer = info.printer && !info.printer->empty() ? *info.printer : std::string(kAnyPrinterName);
    // The disposition and its file are taken together, so a file's own save path never rides along with
    // the dialog's choice.
    if (info.jobDisposition) {
        // A job without a saving path clears an earlier one, so an old file is not reused. When
        // the dialog gives no disposition, all three members stay as they were.
        jobDisposition = info.jobDisposition;
        savePath = info.jobSavingPath.value_or(std::string());
        jobDestinationFromSystem = true;
    }
    if (info.paperName)
        paper = info.paperName;
    pageOrientation = info.orientation;
    fallBackSize = info.paperSize;
    setPrintScalingFactor(info.scalingFactor);
    left = info.leftMargin;
    right = info.rightMargin;
    top = info.topMargin;
    bottom = info.bottomMargin;
    centeredHorizontally = info.horizontallyCentered;
    centeredVertically = info.verticallyCentered;
    paginationX = info.horizontalPagination;
    paginationY = info.verticalPagination;
    copyCount = info.copies;
    allPages = info.allPages;
    pageFrom = info.firstPage;
    pageTo = info.lastPage;
    reversed = info.reversePageOrder;
    collated = info.mustCollate;
}

PlistValue VLDPrintInfo::printInfoDictionaryForPaperSize(double width, double height) {
    PlistValue list = PlistValue::dictionary();
    setPrintSize(list, kPaperWidthKey, kPaperHeightKey, platform::makeSize(width, height));
    // Strictly wider than high means landscape: 792 by 612 is landscape, 612 by 792 is portrait,
    // and a square page is portrait too.
    list.set(platform::PlistKey::constant(kOrientationKey),
             printIntegerValue(width > height ? kLandscape : kPortrait));
    // Printer and paper names are both given because the reader accepts them only as a pair; with
    // one alone it would fall back to the system's defaults.
    list.set(platform::PlistKey::constant(kPrinterNameKey),
             PlistValue::string(kElectronicPrepressPrinterName));
    list.set(platform::PlistKey::constant(kPaperNameKey), PlistValue::string(localizedAppString("Custom")));
    return list;
}

std::optional<std::string> VLDPrintInfo::orientationName(std::int64_t code, bool localize) {
    if (code == kPortrait)
        return localize ? localizedAppString("Portrait") : std::string("portrait");
    if (code == kLandscape)
        return localize ? localizedAppString("Landscape") : std::string("landscape");
    return std::nullopt;
}

// Text matching neither name reads as portrait, and so does text matching both, should a
// translation use one word for the two. The comparison is exact: without localisation "landscape"
// gives landscape, but "Landscape" gives portrait.
std::int64_t VLDPrintInfo::orientationFromString(std::string_view text, bool localize) {
    return orientationName(kLandscape, localize) == text && orientationName(kPortrait, localize) != text
               ? kLandscape
               : kPortrait;
}

// Portrait comes first, then landscape. The names are looked up at the first call and kept, so a
// later language change does not alter them.
const std::vector<std::string>& VLDPrintInfo::orientationNameStrings() {
    static const std::vector<std::string> names = {*orientationName(kPortrait, true),
                                                   *orientationName(kLandscape, true)};
    return names;
}

namespace {

using PrintField = VLDStoredField<VLDPrintInfo>;

// Whole numbers as their decimal digits, read from a text or a number.
template <auto Member> constexpr PrintField printInteger(std::string_view key) {
    // The member is a template argument, so the two functions capture nothing and the row can sit
    // in a constexpr table.
    return PrintField::custom(
        key,
        [](const VLDPrintInfo& info, PlistDictionary& list, std::string_view name) {
            list.set(std::string(name), printIntegerValue(static_cast<std::int64_t>(info.*Member)));
        },
        [](VLDPrintInfo& info, const PlistValue& list, std::string_view name) {
            readPrintInteger(list, name, &(info.*Member));
        });
}

template <auto Member> constexpr PrintField optionalText(std::string_view key) {
    return PrintField::custom(
        key,
        [](const VLDPrintInfo& info, PlistDictionary& list, std::string_view name) {
            // An unset text writes no key at all, while an empty text is written as an empty
            // string; the two stay distinct in the list.
            if (const std::optional<std::string>& text = info.*Member)
                list.set(std::string(name), PlistValue::string(*text));
        },
        [](VLDPrintInfo& info, const PlistValue& list, std::string_view name) {
            readTextInto(list, name, &(info.*Member));
        });
}

} // namespace

// A new stored member needs a row here as well as a line in copyPrintInfoFields. Some rows handle
// two keys: each size row covers its height, and the printer's row also reads the paper. The table
// is static, so the returned span stays valid.
std::span<const VLDStoredField<VLDPrintInfo>> VLDPrintInfo::storedFields() {
    using V = VLDPrintInfo;
    static constexpr auto margin = [](std::string_view key, double V::*member) {
        return PrintField::real(key, member).asFiniteReal();
    };
    static constexpr PrintField fields[] = {
        // The printer and the paper are taken together, or the system's defaults for both: a paper named
        // for one printer means nothing on another.
        PrintField::custom(
            kPrinterNameKey,
            [](const V& info, PlistDictionary& list, std::string_view key) {
                // An unset printer is left out although the paper is still written, so reading
                // such a list back takes the system's printer and paper.
                if (info.printer)
                    list.set(std::string(key), PlistValue::string(*info.printer));
            },
            [](V& info, const PlistValue& list, std::string_view key) {
                // Both names are read into locals first, so that half a pair never reaches the
                // settings. A list naming a printer but no paper has its printer name dropped.
                std::optional<std::string> storedPrinter;
                std::optional<std::string> storedPaper;
                readTextInto(list, key, &storedPrinter);
                readTextInto(list, kPaperNameKey, &storedPaper);
                if (storedPrinter && storedPaper) {
                    info.printer = std::move(storedPrinter);
                    info.paper = std::move(storedPaper);
                    return;
                }
                std::optional<std::string> systemPrinter;
                std::optional<std::string> systemPaper;
                listPrintersAndPapers(std::nullopt, nullptr, nullptr, &systemPrinter, &systemPaper);
                // A system that reports no printer or no paper leaves the current name in place.
                if (systemPrinter)
                    info.printer = std::move(systemPrinter);
                if (systemPaper)
                    info.paper = std::move(systemPaper);
            }),
        optionalText<&V::jobDisposition>(kPrintJobDispositionKey),
        optionalText<&V::savePath>(kPrintSavePathKey),
        // Read with the printer.
        PrintField::custom(
            kPaperNameKey,
            [](const V& info, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key),
                         PlistValue::string(info.paper ? *info.paper : std::string(kNaLetterPaperName)));
            },
            [](V&, const PlistValue&, std::string_view) {}),
        printInteger<&V::pageOrientation>(kOrientationKey),
        // Sizes under a key for each side, read only with both.
        PrintField::custom(
            kFallBackWidthKey,
            [](const V& info, PlistDictionary& list, std::string_view key) {
                setPrintSize(list, key, kFallBackHeightKey, info.fallBackSize);
            },
            [](V& info, const PlistValue& list, std::string_view key) {
                if (const std::optional<Size> size = storedPrintSize(list, key, kFallBackHeightKey))
                    info.fallBackSize = *size;
            }),
        PrintField::custom(
            kPaperWidthKey,
            [](const V& info, PlistDictionary& list, std::string_view key) {
                // An unresolved size is looked up for writing, so the list does not get a zero
                // side. This row does not put the result back into paperSizeValue.
                const bool resolved = info.paperSizeValue.width != 0 && info.paperSizeValue.height != 0;
                setPrintSize(list, key, kPaperHeightKey,
                             resolved ? info.paperSizeValue : info.resolvedPaper().paperSize);
            },
            [](V& info, const PlistValue& list, std::string_view key) {
                if (const std::optional<Size> size = storedPrintSize(list, key, kPaperHeightKey))
                    info.setPaperSize(*size);
            }),
        PrintField::real(kScalingFactorKey, &V::scalingFactor)
            .readWith([](V& info, const PlistValue& list, std::string_view key) {
                // NAN again means the key gave nothing. Without the test below, the setter would
                // turn it into 1 and a list lacking the key would reset the current factor.
                double storedScale = NAN;
                readReal(list, key, &storedScale);
                if (!std::isnan(storedScale))
                    info.setPrintScalingFactor(storedScale);
            }),
        margin(kLeftMarginKey, &V::left),
        margin(kRightMarginKey, &V::right),
        margin(kTopMarginKey, &V::top),
        margin(kBottomMarginKey, &V::bottom),
        PrintField::flag(kXPrintMirrorKey, &V::mirrorX),
        PrintField::flag(kYPrintMirrorKey, &V::mirrorY),
        PrintField::flag(kHorizontallyCenteredKey, &V::centeredHorizontally),
        PrintField::flag(kVerticallyCenteredKey, &V::centeredVertically),
        printInteger<&V::paginationX>(kHorizontalPaginationKey),
        printInteger<&V::paginationY>(kVerticalPaginationKey),
        printInteger<&V::copyCount>(kCopiesKey),
        PrintField::flag(kPrintAllPagesKey, &V::allPages),
        printInteger<&V::pageFrom>(kFirstPageKey),
        printInteger<&V::pageTo>(kLastPageKey),
        PrintField::flag(kReversePageOrderKey, &V::reversed),
        PrintField::flag(kMustCollateKey, &V::collated),
        printInteger<&V::previewPage>(kPreviewPageNumberKey),
    };
    return fields;
}

// jobDestinationFromSystem has no row in the table, so the list does not record whether the dialog
// chose the destination.
PlistValue VLDPrintInfo::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDPrintInfo::loadPropertyListRepresentation(const PlistValue& list) {
    // Cleared even when the list names no destination. After any load, jobs are spooled until
    // setNSPrintInfo brings a disposition from the system.
    jobDestinationFromSystem = false;
    readStoredFields(storedFields(), list, *this);
}

// Returns the shared object, not a copy, so a change made through it shows in later new settings;
// use copy() for independent ones. The lock is held while the default is built, so simultaneous
// first callers get the same object.
Ref<VLDPrintInfo> defaultPrintInfo() {
    std::lock_guard guard(defaultPrintInfoMutex);
    if (!currentDefaultPrintInfo)
        currentDefaultPrintInfo = makeDefaultPrintInfo();
    return currentDefaultPrintInfo;
}

void reloadDefaultPrintInfo() {
    // Built before the lock is taken, so reading the user defaults and asking for printers does
    // not hold up other callers. Anyone still holding the old default keeps that object, and edits
    // made to it do not carry over.
    Ref<VLDPrintInfo> fresh = makeDefaultPrintInfo();
    std::lock_guard guard(defaultPrintInfoMutex);
    currentDefaultPrintInfo = std::move(fresh);
}
