/*
 * Checks how print settings arrive at a printer, a paper, a page size and an orientation, for the
 * system's printers as well as the built-in virtual ones. Tests fill a fake printing system with
 * printers, then either ask for the lists of names or build settings and read them back. Resolving
 * is not a plain read: a stored printer or paper name that is not found is replaced in the
 * settings, so the order of calls inside a test matters.
 */
#include "document/VLDPrintInfo.h"

#include "document/PrinterFakes.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::PrinterPaper;
using platform::Ref;
using platform::Size;

namespace {

using Names = std::vector<std::string>;

// The order counts, because whole lists are compared. "Any Printer" is not here: it is accepted as
// a virtual printer name but is not among the printers listed.
const Names kVirtualPrinterList = {
    "Keynote",     "Buttons & Icons", "App Developer", "Web Publish",   "Electronic Prepress",
    "iPhone Only", "iPhone Early",    "iPad Only",     "iOS Universal", "iOS Early",
    "Car Play",    "Apple Watch",     "Favicon"};

// Each output pointer may be null when that answer is not wanted, and an empty optional means that
// no printer is named.
Names printerList() {
    Names printers;
    listPrintersAndPapers(std::nullopt, &printers, nullptr, nullptr, nullptr);
    return printers;
}

Names paperList(std::string_view printer) {
    Names papers;
    listPrintersAndPapers(printer, nullptr, &papers, nullptr, nullptr);
    return papers;
}

Names joined(Names first, const Names& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The names are stored as given and need not exist, which lets tests start from a printer or paper
// that is gone.
Ref<VLDPrintInfo> settings(const char* printer, const char* paper, std::int64_t orientation) {
    Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
    info->setPrinterName(printer);
    info->setPaperName(paper);
    info->setOrientation(orientation);
    return info;
}

using VLDPrintersAndPapers = PrintingTest;

} // namespace

TEST_F(VLDPrintersAndPapers, PageSizes) {
    addPrinter("Office", {kLetterPaper, kA4Paper});
    struct Case {
        const char* name;
        const char* printer;
        const char* paper;
        std::int64_t orientation;
        double scale;
        Size paperSize;
        Size pageSize;
        std::int64_t orientationAfter;
    };
    const Case cases[] = {
        // 612 - 36 by 792 - 58, halved.
        {"system printer at scale 2",
         "Office",
         "Letter",
         VLDPrintInfo::kPortrait,
         2,
         {612, 792},
         {288, 367},
         VLDPrintInfo::kPortrait},
        {"system printer in landscape",
         "Office",
         "Letter",
         VLDPrintInfo::kLandscape,
         1,
         {612, 792},
         {734, 576},
         VLDPrintInfo::kLandscape},
        // Virtual printers take no margins and are not turned.
        {"Keynote",
         "Keynote",
         "1024x768",
         VLDPrintInfo::kLandscape,
         1,
         {1024, 768},
         {1024, 768},
         VLDPrintInfo::kLandscape},
        {"Keynote's shape decides the orientation",
         "Keynote",
         "1024x768",
         VLDPrintInfo::kPortrait,
         1,
         {1024, 768},
         {1024, 768},
         VLDPrintInfo::kLandscape},
        {"a square is landscape",
         "iPad Only",
         "Icon-76",
         VLDPrintInfo::kPortrait,
         1,
         {76, 76},
         {76, 76},
         VLDPrintInfo::kLandscape},
        {"a tall banner is portrait",
         "Web Publish",
         "Vert. Banner 120x240",
         VLDPrintInfo::kLandscape,
         2,
         {120, 240},
         {60, 120},
         VLDPrintInfo::kPortrait},
        // "Any Printer" keeps the orientation and turns the paper to it.
        {"Any Printer in landscape",
         "Any Printer",
         "US Letter",
         VLDPrintInfo::kLandscape,
         1,
         {792, 612},
         {792, 612},
         VLDPrintInfo::kLandscape},
        {"a paper the printer lacks comes from the table",
         "Office",
         "US Legal",
         VLDPrintInfo::kLandscape,
         1,
         {612, 1008},
         {576, 950},
         VLDPrintInfo::kPortrait},
    };
    for (const Case& c : cases) {
        const Ref<VLDPrintInfo> info = settings(c.printer, c.paper, c.orientation);
        // Top and bottom margins differ and together take 58 from the height; the side margins are
        // left alone and take 36 from the width. Margins come off the upright paper before it is
        // turned: Letter leaves 576 by 734, which landscape makes 734 by 576. Turning first would
        // give 756 by 554.
        info->setTopMargin(18);
        info->setBottomMargin(40);
        info->setPrintScalingFactor(c.scale);
        // The scale divides what is left, so the 120 by 240 banner at scale 2 gives 60 by 120.
        EXPECT_EQ(info->pageSize(), c.pageSize) << c.name;
        EXPECT_EQ(info->paperSize(), c.paperSize) << c.name;
        // The size that was found is also expected as the fall-back size.
        EXPECT_EQ(info->fallBackPaperSize(), c.paperSize) << c.name;
        // The orientation can differ from the one set. US Legal from the table, 612 by 1008, is
        // taller than wide, so landscape ends as portrait and the page is not turned.
        EXPECT_EQ(info->orientation(), c.orientationAfter) << c.name;
    }
}

TEST_F(VLDPrintersAndPapers, PaperSizesFallBackInTurn) {
    // "iPad Retina Touch" has no size of its own.
    const Ref<VLDPrintInfo> info = settings("Favicon", "iPad Retina Touch", VLDPrintInfo::kPortrait);
    // A wide size with portrait settings, so the result shows both that the fall-back was used and
    // that it was turned.
    info->setFallBackPaperSize({300, 200});
    EXPECT_EQ(info->paperSize(), (Size{200, 300})) << "the fall-back size, turned upright";
    const Ref<VLDPrintInfo> noFallBack = settings("Favicon", "iPad Retina Touch", VLDPrintInfo::kPortrait);
    noFallBack->setFallBackPaperSize({});
    EXPECT_EQ(noFallBack->paperSize(), (Size{595.44, 842.4})) << "the class fall-back size";
    // A custom paper keeps a size it has.
    const Ref<VLDPrintInfo> custom = settings("Electronic Prepress", "Custom", VLDPrintInfo::kPortrait);
    // A size with one side of zero counts as no size, so the 500 is not kept and the built-in size
    // for "Custom" is used.
    custom->setPaperSize({500, 0});
    EXPECT_EQ(custom->paperSize(), (Size{612, 792}));
}

TEST_F(VLDPrintersAndPapers, TheDefaultPaperFollowsTheLocale) {
    struct Case {
        const char* name;
        bool metric;
        std::vector<PrinterPaper> papers;
        const char* expected;
    };
    // A paper passes by name in any letter case, even with a size of 1 by 1, or by a size close
    // enough: 595.49 by 842.35 still counts as A4. The first paper that passes wins, so "Big"
    // comes before A4 although only its size fits.
    const Case cases[] = {
        {"metric", true, {kLetterPaper, kA4Paper}, "A4"},
        {"inches", false, {kA4Paper, kLetterPaper}, "Letter"},
        {"name in capitals", false, {kA4Paper, {"LETTER", {1, 1}}}, "LETTER"},
        {"by size", true, {kLetterPaper, {"ISO A4", {595.49, 842.35}}}, "ISO A4"},
        {"first that passes", true, {{"Big", {595.44, 842.4}}, kA4Paper}, "Big"},
        {"none", true, {kLetterPaper, kLegalPaper}, nullptr},
    };
    for (const Case& c : cases) {
        useMetricLocale(c.metric);
        // Emptied for each row, or the printers of earlier rows would pile up.
        system.printerList.clear();
        // This printer comes first and has both papers, so an answer taken from the first printer
        // instead of the default one would show.
        addPrinter("Other", {kA4Paper, kLetterPaper});
        addPrinter("Office", c.papers, true);
        std::optional<std::string> printer;
        // A leftover value shows that finding no paper clears the output instead of leaving it
        // untouched.
        std::optional<std::string> paper = "stale";
        listPrintersAndPapers(std::nullopt, nullptr, nullptr, &printer, &paper);
        EXPECT_EQ(printer, "Office") << c.name;
        EXPECT_EQ(paper, c.expected ? std::optional<std::string>(c.expected) : std::nullopt) << c.name;
    }
}

TEST_F(VLDPrintersAndPapers, WithoutSystemPrintersOnlyTheVirtualOnesAreListed) {
    EXPECT_EQ(printerList(), kVirtualPrinterList);
    system.listingFails = true;
    addPrinter("Office", {kLetterPaper}, true);
    EXPECT_EQ(printerList(), kVirtualPrinterList) << "a listing error leaves out the system's printers";
    platform::installPrintingSystem(nullptr);
    EXPECT_EQ(printerList(), kVirtualPrinterList) << "no printing system installed";
    const Ref<VLDPrintInfo> info = settings("Office", "Letter", VLDPrintInfo::kPortrait);
    // With no system printer to fall back on, resolving returns nothing and replaces the stored
    // "Office" with "Any Printer".
    EXPECT_FALSE(info->resolveAndReturnPrinter());
    EXPECT_EQ(info->printerName(), "Any Printer");
    EXPECT_EQ(VLDPrintInfo::dxfPrinterNames(), (Names{"Electronic Prepress", "Any Printer"}));
}

TEST_F(VLDPrintersAndPapers, SystemPrintersComeFirst) {
    addPrinter("Office", {kLetterPaper});
    addPrinter("Lab", {kA4Paper}, true);
    EXPECT_EQ(printerList(), joined({"Office", "Lab"}, kVirtualPrinterList));
    // With a virtual printer named the system's printers are put in front one by one.
    Names printers;
    listPrintersAndPapers("Keynote", &printers, nullptr, nullptr, nullptr);
    // Office is put in front first and then Lab in front of it, so the system's order comes out
    // reversed.
    EXPECT_EQ(printers, joined({"Lab", "Office"}, kVirtualPrinterList));
    // "Any Printer" is in this list only when the system has no printers; here the system's own
    // take its place, in their original order.
    EXPECT_EQ(VLDPrintInfo::dxfPrinterNames(), (Names{"Electronic Prepress", "Office", "Lab"}));
}

TEST_F(VLDPrintersAndPapers, CustomIsAlwaysTheFirstPaper) {
    addPrinter("Office", {kLetterPaper, kA4Paper, kLegalPaper});
    addPrinter("Bare", {});
    const Names anyPrinter = paperList("Any Printer");
    // This stops the test on failure, because the next check reads the first three elements.
    ASSERT_GT(anyPrinter.size(), 40u);
    EXPECT_EQ(Names(anyPrinter.begin(), anyPrinter.begin() + 3), (Names{"Custom", "US Letter", "US Legal"}));
    EXPECT_EQ(anyPrinter.back(), "iPhone 5 Screen L-1");
    struct Case {
        const char* printer;
        Names expected;
    };
    // An empty printer name is not treated like a printer that is gone: it gets "Custom" alone,
    // not the papers of "Any Printer".
    const Case cases[] = {
        {"Keynote", {"Custom", "800x600", "1024x768"}},
        {"Car Play", {"Custom", "CarPlay", "CarPlay@2x", "CarPlay@3x"}},
        {"Office", {"Custom", "Letter", "A4", "Legal"}},
        // A system printer without papers, and one that is gone, offer the papers of "Any Printer".
        {"Bare", anyPrinter},
        {"Attic", anyPrinter},
        {"", {"Custom"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paperList(c.printer), c.expected) << c.printer;
}

TEST_F(VLDPrintersAndPapers, APaperWalkThatFailsKeepsWhatCameBefore) {
    addPrinter("Office", {kLetterPaper, kA4Paper, kLegalPaper});
    // The walk delivers Letter and then fails, so A4 and Legal are missing but the paper already
    // read is kept.
    system.printerList.back().papersBeforeError = 1;
    EXPECT_EQ(paperList("Office"), (Names{"Custom", "Letter"}));
    // Failing before the first paper is the same as having no papers, so the list of "Any Printer"
    // is offered.
    system.printerList.back().papersBeforeError = 0;
    EXPECT_EQ(paperList("Office").size(), paperList("Any Printer").size()) << "no papers came";
}

TEST_F(VLDPrintersAndPapers, PrinterResolution) {
    addPrinter("Office", {kLetterPaper});
    addPrinter("Lab", {kA4Paper});
    struct Case {
        std::optional<std::string> printer;
        std::optional<std::string> systemPrinter;
        const char* printerAfter;
    };
    // An unknown, empty or missing name goes to Office, the first system printer, as neither is
    // marked as the default. A virtual name is kept, but returns no system printer.
    const Case cases[] = {
        {"Lab", "Lab", "Lab"},
        {"Attic", "Office", "Office"},
        {"", "Office", "Office"},
        {std::nullopt, "Office", "Office"},
        {"Any Printer", std::nullopt, "Any Printer"},
        {"Apple Watch", std::nullopt, "Apple Watch"},
    };
    for (const Case& c : cases) {
        const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
        info->setPrinterName(c.printer);
        EXPECT_EQ(info->resolveAndReturnPrinter(), c.systemPrinter) << c.printer.value_or("(none)");
        // Read after resolving, which stores the replacement in the settings.
        EXPECT_EQ(info->printerName(), c.printerAfter) << c.printer.value_or("(none)");
        EXPECT_EQ(info->resolveAndReturnPrinterName(), c.printerAfter);
    }
}

TEST_F(VLDPrintersAndPapers, PaperNameResolution) {
    struct Case {
        std::optional<std::string> paper;
        Names names;
        std::optional<std::string> expected;
    };
    // An exact match wins even when another name for Letter comes earlier in the list. Without
    // one, the names for Letter stand in for each other, so "US Letter" finds "NA LETTER". Any
    // other miss gives "Custom", and an empty list leaves the name as it was.
    const Case cases[] = {
        {"A4", {"Custom", "Letter", "A4"}, "A4"},
        {"na-letter", {"Custom", "A4", "Letter"}, "Letter"},
        {"Letter", {"Custom", "na-letter", "Letter"}, "Letter"},
        {"US Letter", {"Custom", "A4", "NA LETTER"}, "NA LETTER"},
        {"B5", {"Custom", "A4"}, "Custom"},
        {"na-letter", {"Custom", "A4"}, "Custom"},
        {std::nullopt, {"Custom", "A4"}, "Custom"},
        {"B5", {}, "B5"},
    };
    for (const Case& c : cases) {
        const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
        info->setPaperName(c.paper);
        EXPECT_EQ(info->resolveAndReturnPaperNameWithPaperNames(c.names), c.expected)
            << c.paper.value_or("(none)");
        EXPECT_EQ(info->paperName(), c.expected);
    }
    for (const char* name : {"Letter", "LETTER", "na-letter", "US letter", "Na Letter"})
        EXPECT_TRUE(VLDPrintInfo::matchesLetter(name)) << name;
    // The whole name has to match, so a trailing space or swapped words are refused although
    // letter case is ignored.
    for (const char* name : {"US Letter ", "letter-na", "Legal", ""})
        EXPECT_FALSE(VLDPrintInfo::matchesLetter(name)) << name;
}

TEST_F(VLDPrintersAndPapers, BuiltInPaperSizes) {
    struct Case {
        std::optional<std::string_view> name;
        Size expected;
    };
    // Names are looked up whole and with their exact case and spaces: "Icon" does not find
    // "Icon-76", and "iPad toolbar " needs its trailing space. An unknown or missing name gives
    // 612 by 792. "iPad Retina Touch" is known but has no size, and its zero size is what sends
    // settings on to their fall-back size.
    const Case cases[] = {
        {"A4", {595, 842}},
        {"Env Monarch", {279, 540}},
        {"Mini 12x16", {12, 16}},
        {"Large Rect. 226x280", {226, 280}},
        // Names differ only in letter case and still are different papers.
        {"iPhone Icon", {57, 57}},
        {"iPhone icon", {29, 29}},
        {"iPad toolbar ", {40, 40}},
        {"Notification@2x", {27.5, 27.5}},
        {"iPad Retina Touch", {0, 0}},
        {"Custom", {612, 792}},
        {"Icon", {612, 792}},
        {"Prepress A4", {612, 792}},
        {"a4", {612, 792}},
        {std::nullopt, {612, 792}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VLDPrintInfo::paperSizeFromDefaultPaperName(c.name), c.expected)
            << c.name.value_or("(none)");
}

TEST_F(VLDPrintersAndPapers, ElectronicPapersTakeNoMargins) {
    struct Case {
        const char* paper;
        bool electronic;
        std::int64_t orientation;
    };
    // The printer is the same in all rows, so the paper name alone decides. Coming from a virtual
    // printer's list is not enough: "CarPlay" is offered by "Car Play" and still takes margins.
    const Case cases[] = {
        {"Icon-76", true, VLDPrintInfo::kPortrait},
        {"Full Banner 468x60", true, VLDPrintInfo::kLandscape},
        {"Skyscraper 120x600", true, VLDPrintInfo::kPortrait},
        {"Prepress A5", true, VLDPrintInfo::kPortrait},
        {"OS X Icons Set", true, VLDPrintInfo::kLandscape},
        {"iPad Launch Landscape", true, VLDPrintInfo::kLandscape},
        {"CarPlay", false, VLDPrintInfo::kPortrait},
        {"Env C5", false, VLDPrintInfo::kPortrait},
        {"US Letter", false, VLDPrintInfo::kPortrait},
        {"Custom", false, VLDPrintInfo::kPortrait},
        {"Letter", false, VLDPrintInfo::kPortrait},
    };
    for (const Case& c : cases) {
        const Ref<VLDPrintInfo> info = settings("Any Printer", c.paper, VLDPrintInfo::kPortrait);
        EXPECT_EQ(info->electronicPageSize(), c.electronic) << c.paper;
        EXPECT_EQ(info->defaultOrientation(), c.orientation) << c.paper;
        const double margins[] = {info->defaultLeftMargin(), info->defaultRightMargin(),
                                  info->defaultTopMargin(), info->defaultBottomMargin()};
        // In the order left, right, top, bottom; on paper that takes margins the bottom one is 40
        // and the others 18.
        const double expected[] = {c.electronic ? 0.0 : 18, c.electronic ? 0.0 : 18, c.electronic ? 0.0 : 18,
                                   c.electronic ? 0.0 : 40};
        EXPECT_TRUE(std::equal(std::begin(margins), std::end(margins), std::begin(expected))) << c.paper;
    }
    EXPECT_TRUE(settings("App Developer", "OS X Icons Set", 0)->osxIconsetPaper());
    EXPECT_FALSE(settings("App Developer", "Icon-76", 0)->osxIconsetPaper());
}

TEST_F(VLDPrintersAndPapers, VirtualPrinterNames) {
    for (const std::string& name : kVirtualPrinterList)
        EXPECT_TRUE(VLDPrintInfo::electronicPrinterName(name)) << name;
    EXPECT_TRUE(VLDPrintInfo::electronicPrinterName("Any Printer"));
    // Case counts here, unlike in the names for Letter, so "keynote" and "Any printer" are not
    // virtual printers.
    for (const char* name : {"", "keynote", "Office", "Any printer"})
        EXPECT_FALSE(VLDPrintInfo::electronicPrinterName(name)) << name;
}
