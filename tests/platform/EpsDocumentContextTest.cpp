/*
 * Writes small EPS pictures to a file or to memory, then reads back their header comments to check
 * the box they declare. The bounds given at creation fix the picture's size, drawing uses the
 * caller's coordinates, and the output is examined after close. One test also lets Ghostscript
 * measure the painted area, so the declared box is compared with what a real interpreter draws.
 */
#include "platform/EpsDocumentContext.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"
#include "platform/Shadow.h"

#include "ProgramOutput.h"

#include "TestTempPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace platform;

namespace {

// A file that cannot be opened gives an empty string, which then fails the header check.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The four numbers of the first line starting with key.
std::vector<double> boxAfter(const std::string& text, const std::string& key) {
    // Stays empty when the key is missing, so callers check the size before they index.
    std::vector<double> box;
    std::size_t at = text.find(key);
    if (at == std::string::npos)
        return box;
    // Cuts out the rest of the key's line. If no newline follows, find answers npos and substr
    // clamps the huge length to the end of the text.
    std::istringstream line(text.substr(at + key.size(), text.find('\n', at) - at - key.size()));
    double v;
    while (line >> v)
        box.push_back(v);
    return box;
}

} // namespace

TEST(EpsDocumentContext, WritesAPictureOfItsBoundsThatGhostscriptRenders) {
    std::string path = uniqueTempPath("eps-test.eps");
    Ref<const ErrorInfo> error;
    // The caller's own coordinates: the picture is the rect 100…300 × 50…150 (y downward).
    Ref<EpsDocumentContext> eps =
        EpsDocumentContext::createForFile(path, makeRect(100, 50, 200, 100), &error);
    ASSERT_TRUE(eps) << (error ? error->failureReason() : "");
    // The grey covers the whole bounds, so the inked area must reach every edge; the cross and its
    // shadow stay inside it.
    eps->fillRect(makeRect(100, 50, 200, 100), *Color::deviceWhite(0.8));
    Ref<BezierPath> cross = BezierPath::path();
    cross->moveTo({110, 60});
    cross->lineTo({290, 140});
    cross->setLineWidth(4);
    Ref<Shadow> shadow = Shadow::shadow({3, -3}, 2);
    eps->setShadow(shadow.get());
    eps->strokePath(*cross, *Color::deviceCMYK(0, 1, 1, 0));
    ASSERT_TRUE(eps->close(&error)) << (error ? error->failureReason() : "");

    std::string text = readFile(path);
    EXPECT_EQ(text.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    std::vector<double> box = boxAfter(text, "%%BoundingBox:");
    ASSERT_EQ(box.size(), 4u);
    // The origin moves to zero and only the size remains: 300 - 100 = 200 wide, 150 - 50 = 100
    // high.
    EXPECT_EQ(box, (std::vector<double>{0, 0, 200, 100}));

    int exitCode;
    // The bbox device makes no image but reports the bounds of the painted marks, in the same
    // comment form that boxAfter reads.
    std::string rendered =
        runProgram({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", path}, &exitCode);
    if (exitCode == -1 || exitCode == 127)
        GTEST_SKIP() << "ghostscript is not installed";
    EXPECT_EQ(exitCode, 0) << rendered;
    std::vector<double> inked = boxAfter(rendered, "%%BoundingBox:");
    ASSERT_EQ(inked.size(), 4u) << rendered;
    // The device reports whole points, so an edge may land one off.
    EXPECT_NEAR(inked[0], 0, 1);
    EXPECT_NEAR(inked[1], 0, 1);
    EXPECT_NEAR(inked[2], 200, 1);
    EXPECT_NEAR(inked[3], 100, 1);
    std::remove(path.c_str());
}

TEST(EpsDocumentContext, RefusesEmptyBoundsAndUnwritablePaths) {
    Ref<const ErrorInfo> error;
    EXPECT_FALSE(EpsDocumentContext::createForData(makeRect(0, 0, 0, 10), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), static_cast<std::int64_t>(PlatformErrorCode::invalidArgument));
    // Emptied so that the next check cannot pass on the error left by the first refusal.
    error = nullptr;
    EXPECT_FALSE(
        EpsDocumentContext::createForFile("/nonexistent-folder/x.eps", makeRect(0, 0, 10, 10), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), static_cast<std::int64_t>(PlatformErrorCode::fileWrite));

    Ref<EpsDocumentContext> inMemory = EpsDocumentContext::createForData(makeRect(0, 0, 10, 10));
    ASSERT_TRUE(inMemory);
    inMemory->fillRect(makeRect(0, 0, 10, 10), *Color::black());
    EXPECT_TRUE(inMemory->close());
    EXPECT_GT(inMemory->data().size(), 100u);
}

TEST(EpsDocumentContext, BoxesTheWholeBoundsNotOnlyTheInk) {
    // Cairo alone would box the small square, and the picture would shift when placed.
    Ref<EpsDocumentContext> eps = EpsDocumentContext::createForData(makeRect(-20, 10, 200.5, 100));
    ASSERT_TRUE(eps);
    // Moved to the picture's origin and turned upward, the square spans 50…60 × 70…80, far from
    // the box expected below.
    eps->fillRect(makeRect(30, 30, 10, 10), *Color::black());
    ASSERT_TRUE(eps->close());
    std::string text(eps->data().begin(), eps->data().end());
    // The width 200.5 is rounded up to 201, since a box of whole numbers must still enclose the
    // picture.
    EXPECT_EQ(boxAfter(text, "%%BoundingBox:"), (std::vector<double>{0, 0, 201, 100}));
    EXPECT_EQ(boxAfter(text, "%%PageBoundingBox:"), (std::vector<double>{0, 0, 201, 100}));
}
