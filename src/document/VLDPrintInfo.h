#pragma once

#include "foundation/StoredRepairs.h"
#include "foundation/VLDPersistence.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"
#include "platform/PrintInfo.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

// The user defaults entry of the print settings new documents start from.
inline constexpr std::string_view kPrintInfoDefaultsKey = "PrintInfo.Tobrenn";
// The virtual printer that stands for any device, and for the system's printers when it has none.
inline constexpr std::string_view kAnyPrinterName = "Any Printer";
// The virtual printer of drawings made from imported files.
inline constexpr std::string_view kElectronicPrepressPrinterName = "Electronic Prepress";
// The paper name written when none is set.
inline constexpr std::string_view kNaLetterPaperName = "na-letter";

// A document's print settings: the printer (a system printer, or a virtual printer that stands for an
// output medium such as web banners, icon sets or slides), the paper and its size, orientation, print
// scale and margins, and the job's centring, pagination, copies, page range and mirroring. Saved with the
// drawing, so a drawing reopens with its paper and margins, and the source of the page size the drawing is
// laid out on. The paper size resolves lazily: the first read of a size that is still zero asks the
// printer, then the built-in paper table, then the fall-back size, and may settle the printer and, on a
// virtual printer, the orientation. Main thread only, except that settings are also made while drawings
// are read in the background.
class VLDPrintInfo : public platform::Object, public VLDPersistence {
public:
    static constexpr std::int64_t kPortrait = 0;
    static constexpr std::int64_t kLandscape = 1;
    // Print scales outside this range are stored as 1.
    static constexpr double kMinPrintScalingFactor = 0.00001;
    static constexpr double kMaxPrintScalingFactor = 100000;

    // A copy of the shared default settings.
    VLDPrintInfo();
    // The factory settings: the system's default printer and its default paper (none when there is no
    // printer), 18-point margins, portrait, scale 1, spooled, one copy of all pages.
    static platform::Ref<VLDPrintInfo> initDefaultDefault();
    // Strings are copied; a copied scale passes the clamp and a copied paper size becomes the copy's
    // fall-back size too.
    platform::Ref<VLDPrintInfo> copy() const;

    const std::optional<std::string>& printerName() const { return printer; }
    void setPrinterName(std::optional<std::string> name) { printer = std::move(name); }
    const std::optional<std::string>& printSavePath() const { return savePath; }
    void setPrintSavePath(std::optional<std::string> path) { savePath = std::move(path); }
    // A system paper name of the printer, a virtual printer's paper, or the localised "Custom".
    const std::optional<std::string>& paperName() const { return paper; }
    void setPaperName(std::optional<std::string> name) { paper = std::move(name); }
    std::int64_t orientation() const { return pageOrientation; }
    void setOrientation(std::int64_t value) { pageOrientation = value; }
    platform::Size fallBackPaperSize() const { return fallBackSize; }
    void setFallBackPaperSize(platform::Size size) { fallBackSize = size; }
    double printScalingFactor() const { return scalingFactor; }
    void setPrintScalingFactor(double factor);
    double leftMargin() const { return left; }
    // Margins are any finite number; no number changes nothing.
    void setLeftMargin(double value) { left = vld_stored::heldReal(value, left); }
    double rightMargin() const { return right; }
    void setRightMargin(double value) { right = vld_stored::heldReal(value, right); }
    double topMargin() const { return top; }
    void setTopMargin(double value) { top = vld_stored::heldReal(value, top); }
    double bottomMargin() const { return bottom; }
    void setBottomMargin(double value) { bottom = vld_stored::heldReal(value, bottom); }
    const std::optional<std::string>& printJobDisposition() const { return jobDisposition; }
    void setPrintJobDisposition(std::optional<std::string> value) { jobDisposition = std::move(value); }
    bool horizontallyCentered() const { return centeredHorizontally; }
    void setHorizontallyCentered(bool on) { centeredHorizontally = on; }
    bool verticallyCentered() const { return centeredVertically; }
    void setVerticallyCentered(bool on) { centeredVertically = on; }
    std::uint64_t horizontalPagination() const { return paginationX; }
    void setHorizontalPagination(std::uint64_t mode) { paginationX = mode; }
    std::uint64_t verticalPagination() const { return paginationY; }
    void setVerticalPagination(std::uint64_t mode) { paginationY = mode; }
    std::int64_t copies() const { return copyCount; }
    void setCopies(std::int64_t count) { copyCount = count; }
    bool printAllPages() const { return allPages; }
    void setPrintAllPages(bool on) { allPages = on; }
    std::int64_t firstPage() const { return pageFrom; }
    void setFirstPage(std::int64_t page) { pageFrom = page; }
    // -1: up to the last page.
    std::int64_t lastPage() const { return pageTo; }
    void setLastPage(std::int64_t page) { pageTo = page; }
    bool reversePageOrder() const { return reversed; }
    void setReversePageOrder(bool on) { reversed = on; }
    bool mustCollate() const { return collated; }
    void setMustCollate(bool on) { collated = on; }
    // The 1-based page the page setup preview shows.
    std::int64_t previewPageNumber() const { return previewPage; }
    void setPreviewPageNumber(std::int64_t page) { previewPage = page; }
    bool xPrintMirror() const { return mirrorX; }
    void setXPrintMirror(bool on) { mirrorX = on; }
    bool yPrintMirror() const { return mirrorY; }
    void setYPrintMirror(bool on) { mirrorY = on; }

    // Printers and papers.
    // Whether a name is one of the virtual printers (never for an empty name).
    static bool electronicPrinterName(std::string_view name);
    bool virtualPrinter() const;
    // Whether the paper is sized for the screen or an electronic medium rather than printing.
    bool electronicPageSize() const;
    bool osxIconsetPaper() const;
    // For an electronic page size landscape when the paper is wider than high, else portrait.
    std::int64_t defaultOrientation() const;
    // 0 for an electronic page size, else 18 points (40 at the bottom).
    double defaultLeftMargin() const;
    double defaultRightMargin() const;
    double defaultTopMargin() const;
    double defaultBottomMargin() const;
    // "Letter", "na-letter", "US letter" or "na letter", ignoring case.
    static bool matchesLetter(std::string_view name);
    // Settles the paper name on one of names: an equal entry keeps it, a letter name goes to the first
    // letter entry, anything else to the first entry; an empty list changes nothing.
    std::optional<std::string> resolveAndReturnPaperNameWithPaperNames(const std::vector<std::string>& names);
    // The system printer the settings print on: none for a virtual printer. A name no system printer bears
    // is replaced by the first system printer's, or by "Any Printer" when there is none.
    std::optional<std::string> resolveAndReturnPrinter();
    std::optional<std::string> resolveAndReturnPrinterName();
    // Resolves the paper size afresh (see the class comment).
    void loadPaperSize();
    // Also sets the fall-back size.
    void setPaperSize(platform::Size size);
    // The stored size when neither side is zero, else the freshly resolved one.
    platform::Size paperSize();
    // The page the drawing is laid out on: the paper less its margins, divided by the print scale and
    // turned to the orientation; on a virtual printer the paper as it is, divided by the scale.
    platform::Size pageSize();
    // On a system printer portrait makes the width the smaller side and landscape the larger; on a virtual
    // printer, and for other codes, the size stays.
    platform::Size applyOrientation(std::int64_t orientation, platform::Size size) const;
    // The built-in size of a paper name, upright, compared case by case; 612 by 792 for a name without an
    // entry.
    static platform::Size paperSizeFromDefaultPaperName(std::optional<std::string_view> name);
    // 595.44 by 842.4 points where the locale is metric, else 612 by 792.
    static platform::Size classFallBackPaperSize();
    // The printers the DXF import offers: "Electronic Prepress", then the system printers (or "Any
    // Printer" when there are none).
    static std::vector<std::string> dxfPrinterNames();

    // The system print settings made from these: the printer only for a system printer, and the job's
    // disposition and file only when the system's own print dialog chose them; settings read from files or
    // the user defaults always spool to the printer.
    platform::PrintInfo printInfoInitDictionary();
    // printInfoInitDictionary with the paper size, orientation and margins applied again, and a missing
    // paper name set to "na-letter" here too.
    platform::PrintInfo nsPrintInfo();
    // Takes back what the system's print dialog or print run settled. A virtual printer stays; the
    // system's paper size becomes the fall-back size only.
    void setNSPrintInfo(const platform::PrintInfo& info);
    // The print settings of a drawing made from an imported file: "Electronic Prepress" with a custom
    // paper of exactly that size, landscape when wider than high.
    static platform::PlistValue printInfoDictionaryForPaperSize(double width, double height);

    // "portrait" and "landscape", shown as the localised "Portrait" and "Landscape"; nothing for other
    // codes.
    static std::optional<std::string> orientationName(std::int64_t code, bool localize);
    // Landscape when text is the landscape name and not the portrait name, else portrait.
    static std::int64_t orientationFromString(std::string_view text, bool localize);
    static const std::vector<std::string>& orientationNameStrings();

    // Numbers as number strings, codes as digits, flags as "YES"/"NO"; the paper size as resolved, a
    // missing paper name as "na-letter".
    platform::PlistValue propertyListRepresentation() const override;
    // Without both a printer and a paper name the system's default printer and paper are taken, where
    // there are any. Each other key changes its field only when present; a paper or fall-back size only
    // with both sides.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    struct FactoryTag {};

public:
    explicit VLDPrintInfo(FactoryTag);

private:
    // What loadPaperSize settles, worked out without changing the settings.
    struct PaperResolution {
        std::optional<std::string> printerName;
        std::int64_t orientation = kPortrait;
        platform::Size paperSize;
    };
    PaperResolution resolvedPaper() const;
    static std::span<const VLDStoredField<VLDPrintInfo>> storedFields();
    static bool systemPrinterExists(std::string_view name);
    friend void copyPrintInfoFields(VLDPrintInfo& destination, const VLDPrintInfo& source);

    std::optional<std::string> printer;
    std::optional<std::string> savePath;
    std::optional<std::string> paper;
    std::int64_t pageOrientation = kPortrait;
    platform::Size fallBackSize;
    double scalingFactor = 1;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    std::optional<std::string> jobDisposition;
    bool centeredHorizontally = true;
    bool centeredVertically = true;
    std::uint64_t paginationX = platform::kPrintClipPagination;
    std::uint64_t paginationY = platform::kPrintAutoPagination;
    std::int64_t copyCount = 1;
    bool allPages = true;
    std::int64_t pageFrom = 1;
    std::int64_t pageTo = -1;
    bool reversed = false;
    bool collated = true;
    std::int64_t previewPage = 1;
    platform::Size paperSizeValue;
    bool mirrorX = false;
    bool mirrorY = false;
    // Whether the job's disposition and file were chosen in the system's print dialog during this run,
    // rather than read from a file, which must not decide where print output is written.
    bool jobDestinationFromSystem = false;
};

// Fills printerList (the system printers, then the virtual ones) and paperList ("Custom" first, then the
// named printer's papers, or a virtual printer's, or those of "Any Printer"); either may be null. When
// asked, gives the system's default printer and the default paper of the named printer, or of the default
// printer when none is named: the first paper called "A4" (metric locales) or "letter", or of that size.
void listPrintersAndPapers(std::optional<std::string_view> printerName, std::vector<std::string>* printerList,
                           std::vector<std::string>* paperList,
                           std::optional<std::string>* defaultPrinterName,
                           std::optional<std::string>* defaultPaperName);

// The settings new documents start from: the factory settings overlaid with the user defaults'
// "PrintInfo.Tobrenn", made at the first call and kept; the page setup panel edits them while no document
// is open.
platform::Ref<VLDPrintInfo> defaultPrintInfo();
// Builds the shared default settings afresh from the factory settings and the user defaults.
void reloadDefaultPrintInfo();
