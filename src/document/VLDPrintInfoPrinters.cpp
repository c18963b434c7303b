/*
 * Settles which printer and paper a document's print settings mean and works out from them the
 * paper size, the default margins and the page the drawing is laid out on. Constant tables hold
 * the virtual printers, their papers and the named sizes; system printers and papers are asked
 * from the printing system at each use. choosePrinter decides between system and virtual printer,
 * resolvedPaper builds the size on that choice, and loadPaperSize writes the outcome back to the
 * settings. The stored paper size then serves later reads until it is set or loaded again, so a
 * change of printer or paper name needs a loadPaperSize to take effect on it.
 */
#include "document/VLDPrintInfo.h"

#include "foundation/VLDLocalization.h"

#include "platform/Locale.h"
#include "platform/PrintingSystem.h"
#include "platform/TextCompare.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

using platform::PrinterDescription;
using platform::PrinterPaper;
using platform::Size;

namespace {

using VirtualPaperNames = std::span<const std::string_view>;

// The papers each virtual printer offers, in the order its pop-up lists them.
constexpr std::string_view kWebPublishPapers[] = {
    "Full Banner 468x60",   "Large Banner 728x90",     "Half Banner 234x60",    "Micro Bar 88x31",
    "Button 120x60",        "Large Button 120x90",     "Square Button 125x125", "Vert. Banner 120x240",
    "Skyscraper 120x600",   "WideSkyscraper 160x600",  "Rectangle 180x150",     "Medium Rect. 300x250",
    "Square Popup 250x250", "Vertical Rect.e 240x400", "Large Rect. 226x280",
};
// The two banner names also stand under "Web Publish". Sizes are looked up by paper name alone, so
// a name shared between printers has one size for all of them.
constexpr std::string_view kButtonsAndIconsPapers[] = {
    "Thumbnail 128x128", "Hugh 48x48", "Large 32x32",        "Compact 24x24",
    "Small 16x16",       "Mini 12x16", "Full Banner 468x60", "Vert. Banner 120x240",
};
// "iPad toolbar " ends in a blank, as stored drawings name it.
constexpr std::string_view kAppDeveloperPapers[] = {
    "Touch Bar Target",      "Touch Bar Maximum",    "iPhone Icon",
    "iPhone 5 icon",         "iPhone icon",          "iPad icon",
    "iPhone 5 App Store",    "iPhone App Store",     "iPhone 5 launch",
    "iPhone launch",         "iPhone launch legacy", "iPad launch P",
    "iPad launch L",         "iPad launch P legacy", "iPad launch L legacy",
    "iPhone 5 small",        "iPhone small",         "iPhone 5 web clip",
    "iPhone web clip",       "iPad web clip",        "iPad web clip legacy",
    "iPhone 5 toolbar",      "iPhone toolbar",       "iPad toolbar ",
    "iPad toolbar legacy",   "iPhone Launch",        "iPad Launch Portrait",
    "iPad Launch Landscape", "iPhone 5 Screen P",    "iPhone 5 Screen P-1",
    "iPhone 5 Screen L",     "iPhone 5 Screen L-1",  "OS X Icons Set",
};
// Both are wider than high, so resolving either on "Keynote" turns the settings to landscape even
// when portrait was set before.
constexpr std::string_view kKeynotePapers[] = {"800x600", "1024x768"};
constexpr std::string_view kIPhoneOnlyPapers[] = {
    "iTunesArtwork",    "iTunesArtwork@2x", "Icon-60@2x",    "Icon-60@3x",
    "Icon-76",          "Icon-76@2x",       "Icon-Small-40", "Icon-Small-40@2x",
    "Icon-Small-40@3x", "Icon-Small",       "Icon-Small@2x", "Icon-Small-iPhone6",
};
constexpr std::string_view kIPhoneEarlyPapers[] = {
    "Icon",       "Icon@2x",       "Icon-72",       "Icon-72@2x",
    "Icon-Small", "Icon-Small@2x", "Icon-Small-50", "Icon-Small-50@2x",
};
constexpr std::string_view kIPadOnlyPapers[] = {
    "iTunesArtwork", "iTunesArtwork@2x", "Icon-76",    "Icon-76@2x",
    "Icon-Small-40", "Icon-Small-40@2x", "Icon-Small", "Icon-Small@2x",
};
constexpr std::string_view kIOSUniversalPapers[] = {
    "iTunesArtwork",      "iTunesArtwork@2x", "Icon-60",    "Icon-60@2x",
    "Icon-60@3x",         "Icon-76",          "Icon-76@2x", "Icon-Small-40",
    "Icon-Small-40@2x",   "Icon-Small-40@3x", "Icon-Small", "Icon-Small@2x",
    "Icon-Small-iPhone6",
};
constexpr std::string_view kIOSEarlyPapers[] = {
    "Icon", "Icon@2x", "Icon-72", "Icon-72@2x", "Icon-Small@2x", "Icon-Small-50", "Icon-Small-50@2x",
};
constexpr std::string_view kCarPlayPapers[] = {"CarPlay", "CarPlay@2x", "CarPlay@3x"};
constexpr std::string_view kAppleWatchPapers[] = {
    "Notification", "Notification@2x", "Companion@2x", "Companion@3x",
    "Home Screen",  "Long Look",       "Short Look",   "Short Look+",
};
constexpr std::string_view kFaviconPapers[] = {
    "iOS 2 / Android 2.1+", "IE Metro",
    "iPad Retina iOS 7+",   "iPad Retina iOS 6-",
    "iPhone Retina iOS 7+", "iPhone Retina iOS 6-",
    "iPad 1 and 2",         "Android, iPod",
    "Generic 32",           "Generic 16",
    "iPad Home Screen",     "Google TV",
    "iPhone Retina Touch",  "Chrome Web Store",
    "IE 10 Metro",          "iPad Retina Touch",
    "Opera Speed Dial",     "Opera Coast",
};
constexpr std::string_view kElectronicPrepressPapers[] = {"Prepress Letter", "Prepress Legal", "Prepress A4",
                                                          "Prepress A5"};
// Also the papers of a system printer that reports none. The printing papers come first; from
// kFirstElectronicAnyPrinterPaper on they are sized for the screen.
constexpr std::string_view kAnyPrinterPapers[] = {
    "US Letter",
    "US Legal",
    "Executive",
    "A4",
    "A5",
    "JB5",
    "Env ISO B5",
    "Env Comm10",
    "Env C5",
    "Full Banner 468x60",
    "Button 120x60",
    "Skyscraper 120x600",
    "Thumbnail 128x128",
    "Large 32x32",
    "Touch Bar Target",
    "Touch Bar Maximum",
    "iPhone Icon",
    "iPhone 5 icon",
    "iPhone icon",
    "iPad icon",
    "iPhone 5 App Store",
    "iPhone App Store",
    "iPhone 5 launch",
    "iPhone launch",
    "iPhone launch legacy",
    "iPad launch P",
    "iPad launch L",
    "iPad launch P legacy",
    "iPad launch L legacy",
    "iPhone 5 small",
    "iPhone small",
    "iPhone 5 web clip",
    "iPhone web clip",
    "iPad web clip",
    "iPad web clip legacy",
    "iPhone 5 toolbar",
    "iPhone toolbar",
    "iPad toolbar ",
    "iPad toolbar legacy",
    "iPhone Launch",
    "iPad Launch Portrait",
    "iPad Launch Landscape",
    "iPhone 5 Screen P",
    "iPhone 5 Screen P-1",
    "iPhone 5 Screen L",
    "iPhone 5 Screen L-1",
};
// The nine printing papers, "US Letter" to "Env C5", hold the indexes 0 to 8. This number must
// follow when a printing paper is added or removed, or electronicPageSize takes papers for the
// wrong kind and with them the default margins.
constexpr std::size_t kFirstElectronicAnyPrinterPaper = 9;

// The name and the papers are views of constant arrays, so pointers to entries and copies of their
// spans stay valid for the whole run.
struct VirtualPrinter {
    // Compared exactly with the printer name in the settings and listed as it stands, without
    // translation, so renaming one cuts off drawings that were saved with it.
    std::string_view name;
    VirtualPaperNames papers;
    // Car Play papers are printed as they are, so they keep margins.
    bool electronicPapers;
};

// In the order the printer pop-up lists them, after the system's printers.
constexpr VirtualPrinter kVirtualPrinters[] = {
    {"Keynote", kKeynotePapers, true},
    {"Buttons & Icons", kButtonsAndIconsPapers, true},
    {"App Developer", kAppDeveloperPapers, true},
    {"Web Publish", kWebPublishPapers, true},
    {kElectronicPrepressPrinterName, kElectronicPrepressPapers, true},
    {"iPhone Only", kIPhoneOnlyPapers, true},
    {"iPhone Early", kIPhoneEarlyPapers, true},
    {"iPad Only", kIPadOnlyPapers, true},
    {"iOS Universal", kIOSUniversalPapers, true},
    {"iOS Early", kIOSEarlyPapers, true},
    {"Car Play", kCarPlayPapers, false},
    {"Apple Watch", kAppleWatchPapers, true},
    {"Favicon", kFaviconPapers, true},
};

// One row of the size lookup. The shape matters as well as the numbers, because width against
// height decides the orientation of a paper on a virtual printer; a side of zero means that the
// paper has no size.
struct NamedPaperSize {
    std::string_view name;
    double width;
    double height;
};

// Upright sizes in points. Names compare case by case: "iPhone Icon" and "iPhone icon" are different
// papers. "iPad Retina Touch" has no size, so choosing it keeps the fall-back size.
constexpr NamedPaperSize kPaperSizes[] = {
    {"US Letter", 612, 792},
    {"US Legal", 612, 1008},
    {"Executive", 522, 756},
    {"A4", 595, 842},
    {"A5", 420, 595},
    {"JB5", 516, 728},
    {"Env ISO B5", 499, 709},
    {"Env Comm10", 297, 684},
    {"Env C5", 459, 649},
    {"Env DL", 312, 624},
    {"Env Monarch", 279, 540},
    {"Full Banner 468x60", 468, 60},
    {"Large Banner 728x90", 728, 90},
    {"Half Banner 234x60", 234, 60},
    {"Micro Bar 88x31", 88, 31},
    {"Button 120x60", 120, 60},
    {"Large Button 120x90", 120, 90},
    {"Square Button 125x125", 125, 125},
    {"Vert. Banner 120x240", 120, 240},
    {"Skyscraper 120x600", 120, 600},
    {"WideSkyscraper 160x600", 160, 600},
    {"Rectangle 180x150", 180, 150},
    {"Medium Rect. 300x250", 300, 250},
    {"Square Popup 250x250", 250, 250},
    {"Vertical Rect.e 240x400", 240, 400},
    {"Large Rect. 226x280", 226, 280},
    {"Mini 12x16", 12, 16},
    {"800x600", 800, 600},
    {"1024x768", 1024, 768},
    {"iPhone Launch", 640, 960},
    {"iPad Launch Portrait", 768, 1014},
    {"iPad Launch Landscape", 1024, 748},
    {"iPhone 5 Screen P", 640, 1096},
    {"iPhone 5 Screen P-1", 640, 1136},
    {"iPhone 5 Screen L", 1136, 600},
    {"iPhone 5 Screen L-1", 1136, 640},
    {"OS X Icons Set", 1072, 848},
    {"iPhone 5 launch", 640, 1136},
    {"iPhone launch", 640, 960},
    {"iPhone launch legacy", 320, 480},
    {"iPad launch P", 1536, 2008},
    {"iPad launch L", 2048, 1496},
    {"iPad launch P legacy", 768, 1004},
    {"iPad launch L legacy", 1024, 748},
    {"Thumbnail 128x128", 128, 128},
    {"Hugh 48x48", 48, 48},
    {"Large 32x32", 32, 32},
    {"Compact 24x24", 24, 24},
    {"Small 16x16", 16, 16},
    {"Touch Bar Target", 36, 36},
    {"Touch Bar Maximum", 44, 44},
    {"iPhone Icon", 57, 57},
    {"iPhone icon", 29, 29},
    {"iPhone 5 icon", 114, 114},
    {"iPad icon", 72, 72},
    {"iPhone 5 App Store", 1024, 1024},
    {"iPhone App Store", 512, 512},
    {"iPhone 5 small", 58, 58},
    {"iPhone small", 29, 29},
    {"iPhone 5 web clip", 114, 114},
    {"iPhone web clip", 57, 57},
    {"iPad web clip", 114, 114},
    {"iPad web clip legacy", 72, 72},
    {"iPhone 5 toolbar", 40, 40},
    {"iPhone toolbar", 20, 20},
    {"iPad toolbar ", 40, 40},
    {"iPad toolbar legacy", 20, 20},
    {"iTunesArtwork", 512, 512},
    {"iTunesArtwork@2x", 1024, 1024},
    {"Icon-60", 60, 60},
    {"Icon-60@2x", 120, 120},
    {"Icon-60@3x", 180, 180},
    {"Icon-76", 76, 76},
    {"Icon-76@2x", 152, 152},
    {"Icon-Small-40", 40, 40},
    {"Icon-Small-40@2x", 80, 80},
    {"Icon-Small-40@3x", 120, 120},
    {"Icon-Small", 29, 29},
    {"Icon-Small@2x", 58, 58},
    {"Icon-Small-iPhone6", 87, 87},
    {"Icon@2x", 114, 114},
    {"Icon-72", 72, 72},
    {"Icon-72@2x", 144, 144},
    {"Icon-Small-50", 50, 50},
    {"Icon-Small-50@2x", 100, 100},
    {"iOS 2 / Android 2.1+", 152, 152},
    {"IE Metro", 144, 144},
    {"iPad Retina iOS 7+", 152, 152},
    {"iPad Retina iOS 6-", 144, 144},
    {"iPhone Retina iOS 7+", 120, 120},
    {"iPhone Retina iOS 6-", 114, 114},
    {"iPad 1 and 2", 72, 72},
    {"Android, iPod", 57, 57},
    {"Generic 32", 32, 32},
    {"Generic 16", 16, 16},
    {"iPad Home Screen", 79, 79},
    {"Google TV", 96, 96},
    {"iPhone Retina Touch", 120, 120},
    {"Chrome Web Store", 128, 128},
    {"iPad Retina Touch", 0, 0},
    {"Opera Speed Dial", 152, 152},
    {"Opera Coast", 228, 228},
    {"CarPlay", 60, 60},
    {"CarPlay@2x", 120, 120},
    {"CarPlay@3x", 180, 180},
    {"Notification", 24, 24},
    {"Notification@2x", 27.5, 27.5},
    {"Companion@2x", 58, 58},
    {"Companion@3x", 87, 87},
    {"Home Screen", 40, 40},
    {"Long Look", 44, 44},
    {"Short Look", 86, 86},
    {"Short Look+", 98, 98},
};

// The size of papers the table does not know, "Custom" among them.
constexpr Size kLetterPaperSize{612, 792};
// The fall-back paper of the class: a metric A4 as the system gave it, or US Letter.
constexpr Size kMetricFallBackPaperSize{595.44, 842.4};
// How near a printer's paper must come to the fall-back size in each direction to be its default paper.
constexpr double kDefaultPaperSizeTolerance = 0.1;
// Margins of printing papers as the page setup panel offers them; electronic papers have none.
constexpr double kPrintingPaperMargin = 18;
// Larger than the other three: US Letter with all the default margins leaves 612 - 36 = 576 by 792
// - 58 = 734 points.
constexpr double kPrintingPaperBottomMargin = 40;

// Compared without regard to case, so the table's own "US Letter" counts as a letter name too.
constexpr std::string_view kLetterNames[] = {"Letter", "na-letter", "US letter", "na letter"};

// Depends on the language the program runs in, so tests for a custom paper must compare with this
// result and not with the English word.
std::string customPaperName() {
    return localizedAppString("Custom");
}

// Exact comparison, where case and blanks count: "iPad toolbar " is found only with its closing
// blank.
bool listsPaper(VirtualPaperNames names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Null for a name that is not in the table, which includes "Any Printer"; callers that accept that
// one test for it separately.
const VirtualPrinter* virtualPrinterNamed(std::string_view name) {
    for (const VirtualPrinter& printer : kVirtualPrinters)
        if (printer.name == name)
            return &printer;
    return nullptr;
}

// One zero side is enough to make a size unusable, and the next source is then tried. A
// default-made size stands for "not known yet" in this way.
bool isUnresolvedSize(Size size) {
    return size.width == 0 || size.height == 0;
}

// The system's printers; none when no printing system is installed or it could not be asked.
std::vector<PrinterDescription> systemPrinters() {
    std::vector<PrinterDescription> printers;
    platform::PrintingSystem* system = platform::printingSystem();
    // After a failed query the list is emptied, so callers see either the full answer or no
    // printers and never choose from part of a list.
    if (!system || !system->printers(&printers))
        printers.clear();
    return printers;
}

// The papers of a system printer; those before an error in the walk.
std::vector<PrinterPaper> systemPapers(std::string_view printerName) {
    std::vector<PrinterPaper> papers;
    // The result of the query is not looked at, so papers gathered before a failure stay usable,
    // unlike the printers above.
    if (platform::PrintingSystem* system = platform::printingSystem())
        system->papers(printerName, &papers);
    return papers;
}

// A system printer's size of a named paper; zero when it has no such paper.
Size systemPaperSize(std::string_view printerName, std::string_view paperName) {
    // The first paper with exactly this name wins. The zero size returned otherwise sends
    // resolvedPaper on to the built-in table.
    for (const PrinterPaper& paper : systemPapers(printerName))
        if (paper.name == paperName)
            return paper.size;
    return {};
}

bool isDefaultPaper(const PrinterPaper& paper, bool metric) {
    if (platform::equalsIgnoringCase(paper.name, metric ? "A4" : "letter"))
        return true;
    const Size wanted = metric ? kMetricFallBackPaperSize : kLetterPaperSize;
    return std::abs(paper.size.width - wanted.width) <= kDefaultPaperSizeTolerance &&
           std::abs(paper.size.height - wanted.height) <= kDefaultPaperSizeTolerance;
}

// The answer of choosePrinter. When systemPrinter is set it equals printerName; when it is empty
// the built-in tables supply the paper sizes.
struct PrinterChoice {
    // Filled on every path of choosePrinter, so storing it back never leaves the settings without
    // a printer.
    std::optional<std::string> printerName;
    // The system printer behind the name; none for a virtual printer.
    std::optional<std::string> systemPrinter;
};

// Virtual names are tested first, so they need no query and win over a system printer of the same
// name. A missing, empty or unknown name falls to the first system printer, in the order the
// system lists them and not by its default mark, and to "Any Printer" when there is none.
PrinterChoice choosePrinter(const std::optional<std::string>& name) {
    if (name && VLDPrintInfo::electronicPrinterName(*name))
        return {name, std::nullopt};
    const std::vector<PrinterDescription> printers = systemPrinters();
    if (name && !name->empty()) {
        for (const PrinterDescription& printer : printers)
            if (printer.name == *name)
                return {name, name};
    }
    if (!printers.empty())
        return {printers.front().name, printers.front().name};
    return {std::string(kAnyPrinterName), std::nullopt};
}

} // namespace

// "Any Printer" has no entry in kVirtualPrinters, which also keeps it out of the printer pop-up,
// so it is tested by itself.
bool VLDPrintInfo::electronicPrinterName(std::string_view name) {
    return name == kAnyPrinterName || virtualPrinterNamed(name);
}

// False while no printer is set: such settings are treated like those of a system printer until a
// resolve step has filled in the name.
bool VLDPrintInfo::virtualPrinter() const {
    return printer && electronicPrinterName(*printer);
}

// Goes by the paper name alone, whatever the printer: "Button 120x60" counts on a system printer
// as well, while "A4", the "CarPlay" papers, a custom paper and a missing name do not.
bool VLDPrintInfo::electronicPageSize() const {
    if (!paper)
        return false;
    for (const VirtualPrinter& virtualOne : kVirtualPrinters)
        if (virtualOne.electronicPapers && listsPaper(virtualOne.papers, *paper))
            return true;
    return listsPaper(VirtualPaperNames(kAnyPrinterPapers).subspan(kFirstElectronicAnyPrinterPaper), *paper);
}

bool VLDPrintInfo::osxIconsetPaper() const {
    return paper == "OS X Icons Set";
}

// Judged by the built-in size, not the stored one, and the settings keep their own orientation.
// "Full Banner 468x60" gives landscape, "Skyscraper 120x600" portrait, and a square paper
// portrait.
std::int64_t VLDPrintInfo::defaultOrientation() const {
    if (!electronicPageSize())
        return kPortrait;
    const Size size = paperSizeFromDefaultPaperName(paper);
    return size.width > size.height ? kLandscape : kPortrait;
}

// Like the other three, only reports a value that suits the current paper; the stored margins
// change through their setters.
double VLDPrintInfo::defaultLeftMargin() const {
    return electronicPageSize() ? 0 : kPrintingPaperMargin;
}

double VLDPrintInfo::defaultRightMargin() const {
    return electronicPageSize() ? 0 : kPrintingPaperMargin;
}

double VLDPrintInfo::defaultTopMargin() const {
    return electronicPageSize() ? 0 : kPrintingPaperMargin;
}

double VLDPrintInfo::defaultBottomMargin() const {
    return electronicPageSize() ? 0 : kPrintingPaperBottomMargin;
}

bool VLDPrintInfo::matchesLetter(std::string_view name) {
    return std::any_of(std::begin(kLetterNames), std::end(kLetterNames), [name](std::string_view letter) {
        return platform::equalsIgnoringCase(name, letter);
    });
}

// The exact match comes first so that a valid choice is never replaced. With "A4" and "US Letter"
// on offer, a stored "na-letter" becomes "US Letter", while a stored "Executive" or no paper at
// all becomes "A4". Only the name changes here; the stored paper size stays until loadPaperSize.
std::optional<std::string>
VLDPrintInfo::resolveAndReturnPaperNameWithPaperNames(const std::vector<std::string>& names) {
    if (paper && std::find(names.begin(), names.end(), *paper) != names.end())
        return paper;
    if (paper && matchesLetter(*paper)) {
        const auto letter = std::find_if(names.begin(), names.end(),
                                         [](const std::string& name) { return matchesLetter(name); });
        if (letter != names.end()) {
            paper = *letter;
            return paper;
        }
    }
    if (!names.empty())
        paper = names.front();
    return paper;
}

// The choice holds its own strings, so the stored name can be overwritten before the system
// printer is returned. The result is empty for a virtual printer, while the printer field is set
// in either case.
std::optional<std::string> VLDPrintInfo::resolveAndReturnPrinter() {
    PrinterChoice choice = choosePrinter(printer);
    printer = std::move(choice.printerName);
    return choice.systemPrinter;
}

std::optional<std::string> VLDPrintInfo::resolveAndReturnPrinterName() {
    resolveAndReturnPrinter();
    return printer;
}

// Exact comparison among the system's printers only; a virtual printer's name counts only if a
// system printer bears it too.
bool VLDPrintInfo::systemPrinterExists(std::string_view name) {
    const std::vector<PrinterDescription> printers = systemPrinters();
    return std::any_of(printers.begin(), printers.end(),
                       [name](const PrinterDescription& printer) { return printer.name == name; });
}

// Tries the sources in turn: the stored size for a custom paper, the system printer's own size,
// the built-in table, then the fall-back size. Each later source is used only while a side is
// still zero.
VLDPrintInfo::PaperResolution VLDPrintInfo::resolvedPaper() const {
    const PrinterChoice choice = choosePrinter(printer);
    PaperResolution resolution{choice.printerName, pageOrientation, paperSizeValue};
    // Any other paper drops the stored size, which may belong to a paper chosen earlier. A missing
    // name counts as not custom, so it is looked up as well and ends at 612 by 792.
    if (paper != customPaperName()) {
        resolution.paperSize = {};
        if (choice.systemPrinter && paper)
            resolution.paperSize = systemPaperSize(*choice.systemPrinter, *paper);
    }
    // Reached by virtual printers, by system printers that do not list the paper, and by a custom
    // paper without a stored size, which gets 612 by 792 from the table.
    if (isUnresolvedSize(resolution.paperSize)) {
        resolution.paperSize = paperSizeFromDefaultPaperName(paper);
        // A virtual printer's papers have a shape of their own; "Any Printer" keeps the orientation.
        const Size& size = resolution.paperSize;
        // The shape replaces the stored orientation, also on a system printer that gave no size
        // for the paper. Without this, "1024x768" with portrait set would be turned to 768 by 1024
        // further down.
        if (size.width > 1 && size.height > 1 && resolution.printerName != kAnyPrinterName)
            resolution.orientation = size.height > size.width ? kPortrait : kLandscape;
    }
    // The table gives a size for every name except "iPad Retina Touch", so that paper alone comes
    // this far. A fall-back size with a zero side gives way to the locale's.
    if (isUnresolvedSize(resolution.paperSize))
        resolution.paperSize = isUnresolvedSize(fallBackSize) ? classFallBackPaperSize() : fallBackSize;
    // Without a system printer the size is stored already turned: a custom 300 by 200 with
    // portrait becomes 200 by 300. A system printer's size stays as reported, because pageSize
    // takes off the margins first and turns the result afterwards.
    if (!choice.systemPrinter) {
        Size& size = resolution.paperSize;
        const double smaller = std::min(size.width, size.height);
        const double larger = std::max(size.width, size.height);
        if (resolution.orientation == kPortrait)
            size = platform::makeSize(smaller, larger);
        else if (resolution.orientation == kLandscape)
            size = platform::makeSize(larger, smaller);
    }
    return resolution;
}

// Besides the size this may replace the printer name and the orientation, and through setPaperSize
// it overwrites the fall-back size, so a fall-back set earlier counts only for the resolution just
// done.
void VLDPrintInfo::loadPaperSize() {
    PaperResolution resolution = resolvedPaper();
    printer = std::move(resolution.printerName);
    pageOrientation = resolution.orientation;
    setPaperSize(resolution.paperSize);
}

void VLDPrintInfo::setPaperSize(Size size) {
    paperSizeValue = size;
    fallBackSize = size;
}

// Not a plain getter: the first read can ask the printing system and change the settings. The
// setters for printer, paper name and orientation leave a stored size in place, so call
// loadPaperSize after using them.
Size VLDPrintInfo::paperSize() {
    if (isUnresolvedSize(paperSizeValue))
        loadPaperSize();
    return paperSizeValue;
}

// US Letter on a system printer with margins of 18 and 40 at the bottom leaves 576 by 734; a scale
// of 2 makes that 288 by 367, and landscape turns it to 367 by 288.
Size VLDPrintInfo::pageSize() {
    // Must come before the question for a virtual printer, since resolving the size can change the
    // printer, for instance to "Any Printer" when the system has none.
    Size size = paperSize();
    const bool onVirtualPrinter = virtualPrinter();
    // The margins come off the paper as it is stored, before it is turned, so left and right
    // shorten its width even when the page ends up landscape.
    if (!onVirtualPrinter) {
        size.width -= left + right;
        size.height -= top + bottom;
    }
    // Keeps a zero or tiny scale from dividing the size; such a page stays at the size it has
    // here.
    if (scalingFactor > kMinPrintScalingFactor) {
        size.width /= scalingFactor;
        size.height /= scalingFactor;
    }
    return onVirtualPrinter ? size : applyOrientation(pageOrientation, size);
}

// Sides are swapped only when they contradict the code, so applying it twice gives the same result
// and a square stays as it is. The printer is taken from the settings, the size and the code from
// the caller.
Size VLDPrintInfo::applyOrientation(std::int64_t orientationCode, Size size) const {
    if (virtualPrinter())
        return size;
    if ((orientationCode == kPortrait && size.width > size.height) ||
        (orientationCode == kLandscape && size.width < size.height))
        return platform::makeSize(size.height, size.width);
    return size;
}

Size VLDPrintInfo::paperSizeFromDefaultPaperName(std::optional<std::string_view> name) {
    if (!name)
        return kLetterPaperSize;
    if (*name == customPaperName())
        return kLetterPaperSize;
    for (const NamedPaperSize& entry : kPaperSizes)
        if (entry.name == *name)
            return platform::makeSize(entry.width, entry.height);
    return kLetterPaperSize;
}

// Reads the current locale at each call, so the result can differ between machines for the same
// drawing; it is used when the drawing has no usable fall-back size of its own.
Size VLDPrintInfo::classFallBackPaperSize() {
    return platform::Locale::current()->usesMetricSystem() ? kMetricFallBackPaperSize : kLetterPaperSize;
}

// Names and the test for an empty list use the same query, so "Any Printer" appears exactly when
// no system printer was added. The result has at least two entries.
std::vector<std::string> VLDPrintInfo::dxfPrinterNames() {
    std::vector<std::string> names = {std::string(kElectronicPrepressPrinterName)};
    const std::vector<PrinterDescription> printers = systemPrinters();
    for (const PrinterDescription& printer : printers)
        names.push_back(printer.name);
    if (printers.empty())
        names.emplace_back(kAnyPrinterName);
    return names;
}

// The two default names are cleared first, but the two lists are not: entries already in them
// stay, so callers that want a fresh list pass an empty one. Naming a virtual printer leaves both
// defaults empty.
void listPrintersAndPapers(std::optional<std::string_view> printerName, std::vector<std::string>* printerList,
                           std::vector<std::string>* paperList,
                           std::optional<std::string>* defaultPrinterName,
                           std::optional<std::string>* defaultPaperName) {
    // No name and an empty name both count as unnamed for the paper list, which then gets only
    // "Custom". They differ further down, where only a missing name lets the default printer
    // supply the default paper.
    const bool named = printerName && !printerName->empty();
    const bool systemPapersListed = paperList && named && *printerName != kAnyPrinterName;
    if (defaultPrinterName)
        defaultPrinterName->reset();
    if (defaultPaperName)
        defaultPaperName->reset();
    std::size_t systemPaperCount = 0;
    const std::vector<PrinterDescription> printers = systemPrinters();
    if (printerName && VLDPrintInfo::electronicPrinterName(*printerName)) {
        // The system's printers are put in front one by one, so they come out last first.
        if (printerList)
            for (const PrinterDescription& printer : printers)
                printerList->insert(printerList->begin(), printer.name);
    } else {
        const bool metric = platform::Locale::current()->usesMetricSystem();
        // The one printer whose papers are read. It starts as the named printer, or empty until
        // the loop meets the system's default printer.
        std::optional<std::string> walked = named ? std::optional<std::string>(*printerName) : std::nullopt;
        for (const PrinterDescription& printer : printers) {
            if (printer.name.empty())
                continue;
            if (printer.isDefault) {
                if (defaultPrinterName)
                    *defaultPrinterName = printer.name;
                // Without a printer named, the default printer's papers give the default paper.
                if (!printerName)
                    walked = printer.name;
            }
            // Papers are asked for only when an output needs them and for this printer alone,
            // which spares a query for each of the others.
            if (walked == printer.name && (defaultPaperName || paperList)) {
                for (const PrinterPaper& paper : systemPapers(printer.name)) {
                    // The default printer's papers, read when no printer was named, serve only to
                    // find the default paper and are not listed.
                    if (systemPapersListed) {
                        paperList->push_back(paper.name);
                        ++systemPaperCount;
                    }
                    // The first match is kept, so a paper that fits by size wins over a later one
                    // that fits by name.
                    if (defaultPaperName && !*defaultPaperName && isDefaultPaper(paper, metric))
                        *defaultPaperName = paper.name;
                }
            }
            if (printerList)
                printerList->push_back(printer.name);
        }
    }
    // Added in both cases, so the virtual printers follow the system's whichever printer was
    // named.
    if (printerList)
        for (const VirtualPrinter& virtualOne : kVirtualPrinters)
            printerList->emplace_back(virtualOne.name);
    if (!paperList)
        return;
    // The count is zero for a virtual printer, for "Any Printer", for a name the system does not
    // know and for a printer that reports no papers. The first gets its own papers, the other
    // three the "Any Printer" papers.
    if (named && systemPaperCount == 0) {
        const VirtualPrinter* virtualOne = virtualPrinterNamed(*printerName);
        for (const std::string_view name :
             virtualOne ? virtualOne->papers : VirtualPaperNames(kAnyPrinterPapers))
            paperList->emplace_back(name);
    }
    // Inserted last so that it stands ahead of everything, including entries the caller's list
    // already held.
    paperList->insert(paperList->begin(), customPaperName());
}
