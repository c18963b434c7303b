#include "exchange/DXFDrawing.h"

#include "document/VLDLayer.h"
#include "exchange/VLDImportReport.h"
#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFInsertBudget.h"
#include "exchange/dxf/model/DXFMTextEntity.h"
#include "model/VLDGroup.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Files made to break the reader: blocks nested past any stack, blocks that multiply one another, a
// text of megabytes, numbers that are no coordinates, a binary file. Each opens or is refused with a
// clear error, within the limits of the file, and the one report of the import says what was left out.

using platform::Ref;

namespace {

std::string hostilePairs(const std::vector<std::pair<int, std::string>>& list) {
    std::string text;
    for (const auto& [code, value] : list)
        text += std::to_string(code) + "\n" + value + "\n";
    return text;
}

std::string hostileFile(const std::string& blocks, const std::string& entities) {
    return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
           "0\nENDSEC\n0\nEOF\n";
}

std::string hostileInsert(const std::string& block, int x = 0) {
    return hostilePairs({{0, "INSERT"}, {8, "0"}, {2, block}, {10, std::to_string(x)}, {20, "0"}});
}

std::string hostileLine(const std::string& x = "0") {
    return hostilePairs({{0, "LINE"}, {8, "0"}, {10, x}, {20, "0"}, {11, "1"}, {21, "1"}});
}

// count blocks, each inserting the next fan times; the last holds one LINE.
std::string hostileChain(int count, int fan) {
    std::string blocks;
    for (int i = 0; i < count; ++i) {
        blocks += hostilePairs({{0, "BLOCK"}, {8, "0"}, {2, "b" + std::to_string(i)}, {10, "0"}, {20, "0"}});
        for (int k = 0; i + 1 < count && k < fan; ++k)
            blocks += hostileInsert("b" + std::to_string(i + 1), k);
        if (i + 1 == count)
            blocks += hostileLine();
        blocks += hostilePairs({{0, "ENDBLK"}, {8, "0"}});
    }
    return blocks;
}

std::string hostileMText(std::size_t bytes) {
    std::string text = hostilePairs({{0, "MTEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "2.5"}, {41, "100"}});
    const std::string piece = "3\n" + std::string(DXFMTextEntity::kMaxPieceBytes, 'x') + "\n";
    text.reserve(bytes + bytes / 100);
    for (std::size_t written = 0; written < bytes; written += DXFMTextEntity::kMaxPieceBytes)
        text += piece;
    return text + hostilePairs({{1, "end"}});
}

// Every graphic the layers hold, members of groups counted one by one; and the longest text.
struct HostileMade {
    std::size_t graphics = 0;
    std::size_t longestText = 0;
};

HostileMade hostileMade(const DXFDrawing& drawing) {
    HostileMade made;
    std::vector<const VLDGraphic*> open;
    for (const Ref<VLDLayer>& layer : drawing.vldLayers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            open.push_back(graphic.get());
    while (!open.empty()) {
        const VLDGraphic* next = open.back();
        open.pop_back();
        ++made.graphics;
        if (const auto* group = dynamic_cast<const VLDGroup*>(next))
            for (const Ref<VLDGraphic>& member : group->groupArray())
                open.push_back(member.get());
        if (const auto* text = dynamic_cast<const VLDTextArea*>(next))
            made.longestText = std::max(made.longestText, text->textContents()->length());
    }
    return made;
}

std::string hostileListed(const VLDImportReport& report) {
    std::string text;
    for (const VLDImportReport::Entry& entry : report.leftOut())
        text += entry.kind + " x" + std::to_string(entry.count) + "; ";
    return text;
}

TEST(DXFHostileInput, EveryFileOpensOrIsRefusedWithinItsLimitsAndTellsWhatItLeftOut) {
    const std::string tooDeep = DXFInsertBudget::tooDeepKind();
    const std::string spent = DXFInsertBudget::spentKind();
    const std::string unusableLine = dxfUnusableNumberKind("LINE");
    const struct Case {
        const char* what;
        std::string text;
        // A part of the error's texts when the file is refused; empty when it opens.
        const char* error;
        // The kinds the report lists, in order, with their counts (0: as often as the walk met it).
        std::vector<VLDImportReport::Entry> leftOut;
        // The most graphics the layers may hold.
        std::size_t mostGraphics;
        // Graphics the layers must hold at least.
        std::size_t leastGraphics;
    } cases[] = {
        // Measuring and converting followed the chain as deep as it went, past the stack.
        {"10,000 blocks, each inserting the next",
         hostileFile(hostileChain(10000, 1), hostileInsert("b0")),
         "",
         {{tooDeep, 1}},
         0,
         0},
        // 2^40 placements of a 4.8 KB file; three top-level inserts share one budget.
        {"40 blocks, each inserting the next twice",
         hostileFile(hostileChain(40, 2), hostileInsert("b0")),
         "",
         {{tooDeep, 0}, {spent, 1}},
         DXFInsertBudget::kLeastInsertGraphics,
         1},
        {"three top-level inserts of that block",
         hostileFile(hostileChain(40, 2),
                     hostileInsert("b0", 0) + hostileInsert("b0", 1) + hostileInsert("b0", 2)),
         "",
         {{tooDeep, 0}, {spent, 1}},
         DXFInsertBudget::kLeastInsertGraphics,
         1},
        {"an MTEXT of 4 MB of pieces",
         hostileFile("", hostileMText(std::size_t(4) << 20)),
         "",
         {{DXFMTextEntity::cutTextKind(), 1}},
         1,
         1},
        {"coordinates beyond any drawing or no numbers",
         hostileFile("", hostileLine("1e10") + hostileLine("nan") + hostileLine("-inf") + hostileLine("1,5") +
                             hostileLine("12abc") + hostileLine()),
         "",
         {{unusableLine, 5}},
         1,
         1},
        {"a block whose base point is no number",
         hostileFile(hostilePairs({{0, "BLOCK"}, {2, "B"}, {10, "nan"}, {20, "0"}}) + hostileLine() +
                         hostilePairs({{0, "ENDBLK"}}),
                     hostileInsert("B") + hostileLine()),
         "",
         {{dxfUnusableNumberKind("BLOCK"), 1}},
         1,
         1},
        {"entity kinds the reader does not read",
         hostileFile("", hostilePairs({{0, "WIPEOUT"}, {8, "0"}, {10, "0"}, {20, "0"}}) +
                             hostilePairs({{0, "wipeout"}, {8, "0"}, {10, "1"}, {20, "0"}}) +
                             hostilePairs({{0, "VIEWPORT"}, {8, "0"}}) + hostileLine()),
         "",
         {{dxfEntityKind("WIPEOUT"), 2}, {dxfEntityKind("VIEWPORT"), 1}},
         1,
         1},
        {"a binary DXF cut short",
         std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x01\x02\x03",
         "at byte 22",
         {},
         0,
         0},
    };
    for (const Case& c : cases) {
        Ref<const platform::ErrorInfo> error;
        const Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(
            platform::PlistData(c.text.begin(), c.text.end()), 0, &error, DXFDrawing::kExportRevision);
        if (*c.error) {
            ASSERT_FALSE(drawing) << c.what;
            ASSERT_TRUE(error) << c.what;
            EXPECT_NE((error->failureReason() + error->recoverySuggestion()).find(c.error), std::string::npos)
                << c.what << ": " << error->failureReason();
            continue;
        }
        ASSERT_TRUE(drawing) << c.what << ": " << (error ? error->recoverySuggestion() : "");
        drawing->crosslinkDXFInformation();
        const VLDImportReport& report = *drawing->importReport();
        ASSERT_EQ(report.leftOut().size(), c.leftOut.size()) << c.what << ": " << hostileListed(report);
        for (std::size_t i = 0; i < c.leftOut.size(); ++i) {
            EXPECT_EQ(report.leftOut()[i].kind, c.leftOut[i].kind) << c.what;
            if (c.leftOut[i].count > 0) {
                EXPECT_EQ(report.leftOut()[i].count, c.leftOut[i].count)
                    << c.what << ": " << c.leftOut[i].kind;
            }
        }
        const HostileMade made = hostileMade(*drawing);
        EXPECT_LE(made.graphics, c.mostGraphics) << c.what;
        EXPECT_GE(made.graphics, c.leastGraphics) << c.what;
        EXPECT_LE(made.longestText, DXFMTextEntity::kMaxTextBytes) << c.what;
    }
}

} // namespace
