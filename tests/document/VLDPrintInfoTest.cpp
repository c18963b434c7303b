/*
 * Pins how print settings are built, stored, reloaded, copied and exchanged with the system's own
 * print settings. Most tests build a VLDPrintInfo with initDefaultDefault, change it through
 * setters or a property list, then read the getters, propertyListRepresentation or nsPrintInfo.
 * The printer list, the locale and the registered defaults live outside the object, so a test sets
 * them before it builds the settings that depend on them. Several calls write back into the object
 * they are made on, which is why the order of the checks matters.
 */
#include "document/VLDPrintInfo.h"

#include "document/PrinterFakes.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::PlistValue;
using platform::Ref;
using platform::Size;

namespace {

// Adds to the printing fixture the cleanup for the registered print defaults, which outlive a
// single test.
class VLDPrintInfoTest : public PrintingTest {
protected:
    // Undoes what CopiesHaveTheirOwnValues registers. The empty dictionary has to be in place
    // before the reload, or the shared default would be rebuilt with the old copies count and
    // names and leak into later tests.
    void TearDown() override {
        platform::UserDefaults::standardUserDefaults().registerDefaults(
            {{std::string(kPrintInfoDefaultsKey), PlistValue::dictionary()}});
        PrintingTest::TearDown();
        reloadDefaultPrintInfo();
    }

    // Builds a stored print info whose values are all text. Numbers are passed as text too,
    // because that is the form propertyListRepresentation writes, such as "3" for three copies.
    static PlistValue dictionary(std::initializer_list<std::pair<const char*, const char*>> entries) {
        PlistValue list = PlistValue::dictionary();
        for (const auto& [key, value] : entries)
            list.set(key, PlistValue::string(value));
        return list;
    }
};

} // namespace

// The fall-back size depends on the locale alone, while the paper name also needs a default
// printer that offers a matching paper.
TEST_F(VLDPrintInfoTest, FactorySettingsFollowTheLocaleAndTheDefaultPrinter) {
    struct Case {
        bool metric;
        // In points, 72 to the inch: 8.27 x 11.7 inches gives 595.44 x 842.4 for A4, and 8.5 x 11
        // inches gives 612 x 792 for Letter.
        Size fallBack;
        const char* defaultPaper;
    };
    addPrinter("Office", {kLetterPaper, kA4Paper}, true);
    for (const Case c : {Case{true, {595.44, 842.4}, "A4"}, Case{false, {612, 792}, "Letter"}}) {
        // The locale has to be set before the settings are built, because the sizes and names are
        // picked during that call.
        useMetricLocale(c.metric);
        const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
        EXPECT_EQ(info->fallBackPaperSize(), c.fallBack);
        EXPECT_EQ(VLDPrintInfo::classFallBackPaperSize(), c.fallBack);
        EXPECT_EQ(info->printerName(), "Office");
        EXPECT_EQ(info->paperName(), c.defaultPaper);
    }
    useMetricLocale(true);
    const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
    EXPECT_EQ(info->leftMargin(), 18);
    EXPECT_EQ(info->bottomMargin(), 18);
    EXPECT_EQ(info->printJobDisposition(), "NSPrintSpoolJob");
    EXPECT_EQ(info->printSavePath(), "");
    EXPECT_EQ(info->horizontalPagination(), platform::kPrintClipPagination);
    EXPECT_EQ(info->verticalPagination(), platform::kPrintAutoPagination);
    EXPECT_EQ(info->lastPage(), -1);
    // The size of the chosen paper comes from the printer's description, so it differs slightly
    // from the locale's 595.44 x 842.4 checked above.
    EXPECT_EQ(info->paperSize(), (Size{595.28, 841.89})) << "the printer's own A4";

    // With no printer to ask, both names are absent optionals rather than empty texts.
    system.printerList.clear();
    const Ref<VLDPrintInfo> withoutPrinters = VLDPrintInfo::initDefaultDefault();
    EXPECT_FALSE(withoutPrinters->printerName());
    EXPECT_FALSE(withoutPrinters->paperName());
}

// Writes, reads and writes again, then compares the two lists. The four margins all differ, so a
// reader that mixed up two of them would produce a different second list.
TEST_F(VLDPrintInfoTest, EverySettingRoundTrips) {
    addPrinter("Office", {kLetterPaper, kLegalPaper}, true);
    const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
    info->setPrinterName("Office");
    info->setPaperName("Legal");
    info->setPrintSavePath("/home/me/out.pdf");
    info->setPrintJobDisposition("NSPrintSaveJob");
    info->setOrientation(VLDPrintInfo::kLandscape);
    // Landscape is already set here, yet the size reads back as 612 x 1008. Orientation is kept as
    // a value of its own and does not swap the sides.
    info->setPaperSize({612, 1008});
    info->setPrintScalingFactor(0.75);
    info->setLeftMargin(10);
    info->setRightMargin(11);
    info->setTopMargin(12.5);
    info->setBottomMargin(40);
    info->setHorizontallyCentered(false);
    info->setHorizontalPagination(platform::kPrintFitPagination);
    info->setCopies(3);
    info->setPrintAllPages(false);
    info->setFirstPage(2);
    info->setLastPage(5);
    info->setReversePageOrder(true);
    info->setMustCollate(false);
    info->setPreviewPageNumber(4);
    info->setXPrintMirror(true);

    const PlistValue list = info->propertyListRepresentation();
    // Every value is stored as text: an enum as its number, a whole measure without decimals
    // (1008, not 1008.0), a fraction as 12.5 and a flag as YES.
    EXPECT_EQ(list["Orientation"].stringValue(), "1");
    EXPECT_EQ(list["Copies"].stringValue(), "3");
    EXPECT_EQ(list["PaperSizeHeight"].stringValue(), "1008");
    EXPECT_EQ(list["TopMargin"].stringValue(), "12.5");
    EXPECT_EQ(list["XPrintMirror"].stringValue(), "YES");

    const Ref<VLDPrintInfo> read = VLDPrintInfo::initDefaultDefault();
    read->loadPropertyListRepresentation(list);
    EXPECT_EQ(read->propertyListRepresentation(), list);
    // The list comparison cannot notice a setting that is never written, so some values are also
    // checked through their getters.
    EXPECT_EQ(read->paperName(), "Legal");
    EXPECT_EQ(read->printScalingFactor(), 0.75);
    EXPECT_EQ(read->paperSize(), (Size{612, 1008}));
    EXPECT_TRUE(read->xPrintMirror());
    EXPECT_FALSE(read->yPrintMirror());
    EXPECT_EQ(info->copy()->propertyListRepresentation(), list);
}

// Stored names count only as a pair. If either is missing, the other is dropped as well and both
// come from the default printer, so a paper is not combined with a printer it was not stored for.
TEST_F(VLDPrintInfoTest, MissingNamesComeFromTheDefaultPrinter) {
    addPrinter("Office", {kLetterPaper, kA4Paper}, true);
    struct Case {
        const char* name;
        PlistValue stored;
        const char* printer;
        const char* paper;
    };
    const Case cases[] = {
        {"both names", dictionary({{"PrinterName", "Lab"}, {"PaperName", "B5"}}), "Lab", "B5"},
        {"printer only", dictionary({{"PrinterName", "Lab"}}), "Office", "A4"},
        {"paper only", dictionary({{"PaperName", "B5"}}), "Office", "A4"},
        {"neither", PlistValue::dictionary(), "Office", "A4"},
    };
    for (const Case& c : cases) {
        const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
        // A marker value: if loading merely left the old name in place, "Before" would show up in
        // the failing check.
        info->setPrinterName("Before");
        info->loadPropertyListRepresentation(c.stored);
        EXPECT_EQ(info->printerName(), c.printer) << c.name;
        EXPECT_EQ(info->paperName(), c.paper) << c.name;
    }
    // Without printers the names stay as they were.
    system.printerList.clear();
    const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
    info->setPrinterName("Before");
    info->setPaperName("Kept");
    // The lone "Lab" is ignored here too, and with no default printer to replace it neither name
    // changes.
    info->loadPropertyListRepresentation(dictionary({{"PrinterName", "Lab"}}));
    EXPECT_EQ(info->printerName(), "Before");
    EXPECT_EQ(info->paperName(), "Kept");
}

// The accepted range runs from 0.00001 to 100000 with both ends included. Anything outside it
// becomes 1 instead of being moved to the nearest limit, so 100001 gives 1 and not 100000.
TEST_F(VLDPrintInfoTest, ScalingFactorsOutsideTheRangeBecomeOne) {
    struct Case {
        const char* stored;
        double expected;
    };
    const Case cases[] = {
        {"0", 1},      {"0.000009", 1}, {"0.00001", 0.00001}, {"2.5", 2.5}, {"100000", 100000},
        {"100001", 1}, {"-2", 1},
    };
    for (const Case& c : cases) {
        const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
        // Starts from 3 so that a result of 1 proves the value was replaced, not that the load was
        // skipped.
        info->setPrintScalingFactor(3);
        info->loadPropertyListRepresentation(dictionary({{"PrintScalingFactor", c.stored}}));
        EXPECT_EQ(info->printScalingFactor(), c.expected) << c.stored;
    }
    const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
    // NaN compares false with every number, so a check that only looks for values below or above
    // the limits would let it through. The setter has to catch it without help from the loading
    // code.
    info->setPrintScalingFactor(NAN);
    EXPECT_EQ(info->printScalingFactor(), 1);
}

// A size with one side missing is ignored as a whole, so a stored width is not combined with an
// older height.
TEST_F(VLDPrintInfoTest, SizesAreReadOnlyWithBothSides) {
    const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
    // This also sets the fall-back size to 100 x 200, which is what the second check below relies
    // on.
    info->setPaperSize({100, 200});
    info->loadPropertyListRepresentation(
        dictionary({{"PaperSizeWidth", "300"}, {"FallBackPaperSizeHeight", "400"}}));
    EXPECT_EQ(info->paperSize(), (Size{100, 200}));
    EXPECT_EQ(info->fallBackPaperSize(), (Size{100, 200}));
    info->loadPropertyListRepresentation(dictionary({{"PaperSizeWidth", "300"},
                                                     {"PaperSizeHeight", "400"},
                                                     {"FallBackPaperSizeWidth", "1"},
                                                     {"FallBackPaperSizeHeight", "2"}}));
    // The stored fall-back of 1 x 2 does not survive, because the paper size has the last word on
    // both. Changing that order would change what existing lists load as.
    EXPECT_EQ(info->paperSize(), (Size{300, 400}));
    EXPECT_EQ(info->fallBackPaperSize(), (Size{300, 400})) << "the paper size also sets the fall-back size";
}

TEST_F(VLDPrintInfoTest, AMissingPaperNameIsWrittenAsLetter) {
    const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
    // The rest of the test means nothing if a paper name is already set, so it stops here in that
    // case.
    ASSERT_FALSE(info->paperName());
    EXPECT_EQ(info->propertyListRepresentation()["PaperName"].stringValue(), "na-letter");
    const platform::PrintInfo printInfo = info->nsPrintInfo();
    EXPECT_EQ(printInfo.paperName, "na-letter");
    // The substitute does not stay in the returned settings only: by now the object itself has
    // taken the name.
    EXPECT_EQ(info->paperName(), "na-letter");
}

TEST_F(VLDPrintInfoTest, CopiesHaveTheirOwnValues) {
    const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
    info->setPrinterName("Office");
    info->setPaperSize({200, 300});
    // Has to follow setPaperSize, which would overwrite it. The two sizes now differ, so the copy
    // can show which one it carries over.
    info->setFallBackPaperSize({1, 1});
    const Ref<VLDPrintInfo> copied = info->copy();
    copied->setPrinterName("Lab");
    EXPECT_EQ(info->printerName(), "Office");
    EXPECT_EQ(copied->fallBackPaperSize(), (Size{200, 300}))
        << "the copied paper size sets the fall-back size";

    // New settings copy the shared default.
    platform::UserDefaults::standardUserDefaults().registerDefaults(
        {{std::string(kPrintInfoDefaultsKey),
          dictionary({{"Copies", "4"}, {"PrinterName", "Lab"}, {"PaperName", "A5"}})}});
    // Registering the defaults is not enough, since the shared default is built once and kept
    // until it is reloaded.
    reloadDefaultPrintInfo();
    // Plain construction copies the shared default, whereas initDefaultDefault used elsewhere
    // builds the factory settings.
    const Ref<VLDPrintInfo> fresh = platform::make<VLDPrintInfo>();
    EXPECT_EQ(fresh->copies(), 4);
    EXPECT_EQ(fresh->paperName(), "A5");
}

// Only a width greater than the height gives landscape, so the square 500 x 500 counts as
// portrait.
TEST_F(VLDPrintInfoTest, ImportedDrawingsPrintOnACustomPrepressPaper) {
    struct Case {
        double width;
        double height;
        const char* orientation;
    };
    for (const Case c : {Case{800, 600, "1"}, Case{600, 800, "0"}, Case{500, 500, "0"}}) {
        const PlistValue list = VLDPrintInfo::printInfoDictionaryForPaperSize(c.width, c.height);
        EXPECT_EQ(list["Orientation"].stringValue(), c.orientation) << c.width << "x" << c.height;
        EXPECT_EQ(list["PrinterName"].stringValue(), "Electronic Prepress");
        EXPECT_EQ(list["PaperName"].stringValue(), "Custom");
        const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
        info->loadPropertyListRepresentation(list);
        // Nothing marks the printer as virtual except the name loaded from the list.
        EXPECT_TRUE(info->virtualPrinter());
        EXPECT_EQ(info->pageSize(), (Size{c.width, c.height})) << "no margins on a virtual printer";
    }
}

// Taking over the system's settings treats a virtual printer and a system printer differently: the
// first keeps its name and paper size, the second takes the printer that was chosen.
TEST_F(VLDPrintInfoTest, TheSystemsPrintSettingsComeBack) {
    addPrinter("Office", {kLetterPaper});
    platform::PrintInfo chosen;
    chosen.printer = "Office";
    chosen.paperName = "Letter";
    chosen.paperSize = {612, 792};
    chosen.orientation = VLDPrintInfo::kLandscape;
    // Far above the upper limit of 100000, so it has to arrive as 1, just as it would from a
    // stored list.
    chosen.scalingFactor = 1e9;
    chosen.copies = 2;
    chosen.jobDisposition = std::string(platform::kPrintSaveJob);
    chosen.jobSavingPath = "/home/me/job.pdf";

    // A virtual printer stays whatever printer the system names.
    const Ref<VLDPrintInfo> onKeynote = VLDPrintInfo::initDefaultDefault();
    onKeynote->setPrinterName("Keynote");
    onKeynote->setPaperSize({800, 600});
    onKeynote->setNSPrintInfo(chosen);
    EXPECT_EQ(onKeynote->printerName(), "Keynote");
    EXPECT_EQ(onKeynote->paperSize(), (Size{800, 600})) << "the system's size is only the fall-back";
    EXPECT_EQ(onKeynote->fallBackPaperSize(), (Size{612, 792}));
    EXPECT_EQ(onKeynote->printScalingFactor(), 1);
    EXPECT_EQ(onKeynote->copies(), 2);
    EXPECT_EQ(onKeynote->orientation(), VLDPrintInfo::kLandscape);

    const Ref<VLDPrintInfo> onSystem = VLDPrintInfo::initDefaultDefault();
    // "Lab" is neither virtual nor in the printer list, so nothing protects it from being
    // replaced.
    onSystem->setPrinterName("Lab");
    onSystem->setNSPrintInfo(chosen);
    EXPECT_EQ(onSystem->printerName(), "Office");
    // Without a printer from the system, the name becomes a placeholder instead of keeping the
    // "Office" set by the previous call.
    chosen.printer.reset();
    onSystem->setNSPrintInfo(chosen);
    EXPECT_EQ(onSystem->printerName(), "Any Printer");
}

// A disposition and path loaded from a drawing are kept so they can be written again, but
// nsPrintInfo does not pass them on. Only setNSPrintInfo with a save disposition makes a path take
// effect.
TEST_F(VLDPrintInfoTest, OnlyThePrintDialogDecidesWhereOutputIsSaved) {
    addPrinter("Office", {kLetterPaper}, true);
    const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
    // A drawing that asks for its printout to be written somewhere of its own choosing.
    info->loadPropertyListRepresentation(dictionary({{"PrinterName", "Office"},
                                                     {"PaperName", "Letter"},
                                                     {"PrintJobDisposition", "NSPrintSaveJob"},
                                                     {"PrintSavePath", "/home/me/.profile"}}));
    EXPECT_EQ(info->printSavePath(), "/home/me/.profile") << "kept for the file's sake";
    platform::PrintInfo printInfo = info->nsPrintInfo();
    EXPECT_EQ(printInfo.jobDisposition, std::string(platform::kPrintSpoolJob));
    EXPECT_FALSE(printInfo.jobSavingPath);
    // Copying must not turn the loaded path into one the user chose, so the copy withholds it as
    // well.
    EXPECT_FALSE(info->copy()->nsPrintInfo().jobSavingPath);
    // A print run that names no disposition leaves the file's choice as unused as before.
    platform::PrintInfo ranWithout = printInfo;
    ranWithout.jobDisposition.reset();
    info->setNSPrintInfo(ranWithout);
    EXPECT_FALSE(info->nsPrintInfo().jobSavingPath);

    // Once the user saved a job to a file in the print dialog, the next print offers the same.
    platform::PrintInfo chosen = printInfo;
    chosen.jobDisposition = std::string(platform::kPrintSaveJob);
    chosen.jobSavingPath = "/home/me/print.pdf";
    info->setNSPrintInfo(chosen);
    // Goes through a copy to show that the user's choice, unlike the loaded one, travels along
    // with its path.
    printInfo = info->copy()->nsPrintInfo();
    EXPECT_EQ(printInfo.jobDisposition, std::string(platform::kPrintSaveJob));
    EXPECT_EQ(printInfo.jobSavingPath, "/home/me/print.pdf");
}

// nsPrintInfo both returns settings and corrects the object it is called on, so each case checks
// the printer handed to the system and the name left behind.
TEST_F(VLDPrintInfoTest, SystemPrintSettingsNameOnlySystemPrinters) {
    struct Case {
        const char* name;
        std::vector<const char*> printers;
        const char* printer;
        // Empty when the system is given no printer at all, which happens for a virtual printer
        // and when the list is empty.
        std::optional<std::string> systemPrinter;
        const char* printerAfter;
    };
    const Case cases[] = {
        {"a system printer", {"Office", "Lab"}, "Lab", "Lab", "Lab"},
        {"a printer that is gone", {"Office", "Lab"}, "Attic", "Office", "Office"},
        {"a virtual printer", {"Office"}, "Web Publish", std::nullopt, "Web Publish"},
        {"no system printers", {}, "Attic", std::nullopt, "Any Printer"},
    };
    for (const Case& c : cases) {
        // The list is shared by all cases; without clearing it, printers of one row would still be
        // there in the next.
        system.printerList.clear();
        for (const char* name : c.printers)
            addPrinter(name, {kLetterPaper});
        const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
        info->setPrinterName(c.printer);
        info->setPaperName("Letter");
        // Has to come before the printerName check, because this call is what stores the
        // replacement name.
        const platform::PrintInfo printInfo = info->nsPrintInfo();
        EXPECT_EQ(printInfo.printer, c.systemPrinter) << c.name;
        EXPECT_EQ(info->printerName(), c.printerAfter) << c.name;
        EXPECT_EQ(printInfo.paperName, "Letter") << c.name;
        EXPECT_EQ(printInfo.leftMargin, 18) << c.name;
    }
}

// The flag selects the spelling and has to match in both directions: false uses lower case, true
// the capitalised form.
TEST_F(VLDPrintInfoTest, OrientationNames) {
    EXPECT_EQ(VLDPrintInfo::orientationName(VLDPrintInfo::kLandscape, false), "landscape");
    EXPECT_EQ(VLDPrintInfo::orientationName(VLDPrintInfo::kPortrait, true), "Portrait");
    // A number outside the two orientations has no name and gives an empty optional.
    EXPECT_FALSE(VLDPrintInfo::orientationName(2, false));
    EXPECT_EQ(VLDPrintInfo::orientationFromString("landscape", false), VLDPrintInfo::kLandscape);
    // The capitalised text does not match while the flag is false, and unmatched text falls back
    // to portrait instead of reporting an error.
    EXPECT_EQ(VLDPrintInfo::orientationFromString("Landscape", false), VLDPrintInfo::kPortrait);
    EXPECT_EQ(VLDPrintInfo::orientationNameStrings(), (std::vector<std::string>{"Portrait", "Landscape"}));
}
