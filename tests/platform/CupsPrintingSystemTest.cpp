#include "platform/CupsPrintingSystem.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(CupsPrintingSystem, MediaBecomePapersWithPpdNamesInPoints) {
    struct Case {
        const char* media;
        int width;
        int length;
        const char* name;
        Size size;
    };
    const Case cases[] = {
        {"iso_a4_210x297mm", 21000, 29700, "A4", {595.2756, 841.8898}},
        {"na_letter_8.5x11in", 21590, 27940, "Letter", {612, 792}},
        {"na_legal_8.5x14in", 21590, 35560, "Legal", {612, 1008}},
        // A name CUPS cannot place keeps its own name.
        {"oddball", 10000, 5000, "oddball", {283.4646, 141.7323}},
    };
    for (const Case& c : cases) {
        const PrinterPaper paper = paperFromCupsMedia(c.media, c.width, c.length);
        EXPECT_EQ(paper.name, c.name) << c.media;
        EXPECT_NEAR(paper.size.width, c.size.width, 1e-3) << c.media;
        EXPECT_NEAR(paper.size.height, c.size.height, 1e-3) << c.media;
    }
}

TEST(CupsPrintingSystem, JobsThatCannotBeQueuedAnswerFalseWithTheReason) {
    // Holds whether or not a print service runs here: no service has this printer, and an empty job is
    // refused before any is asked.
    const std::vector<std::uint8_t> pdf = {'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n'};
    struct Case {
        std::vector<std::uint8_t> job;
        const char* printer;
    };
    const Case cases[] = {{pdf, "velonmar-no-such-printer"}, {{}, ""}};
    for (const Case& c : cases) {
        Ref<const ErrorInfo> error;
        EXPECT_FALSE(cupsPrintingSystem().submitPdfJob("Plan", c.job, c.printer, {}, &error)) << c.printer;
        ASSERT_TRUE(error) << c.printer;
        EXPECT_EQ(error->code(), static_cast<std::int64_t>(PlatformErrorCode::printJob));
        EXPECT_FALSE(error->failureReason().empty());
    }
}
