/*
 * Limits how deep inserts nest and how many graphics they make, reporting what is left out to the
 * current import. Code asks current() for the budget, which a Scope sets per thread for as long as
 * it lives.
 */
#include "exchange/dxf/model/DXFInsertBudget.h"

#include "exchange/VLDImportReport.h"

#include <algorithm>

namespace {

// Each reading runs on its own operation: the budget its import made current belongs to its thread.
thread_local DXFInsertBudget* currentBudget = nullptr;
// The budget of one top-level insert converted outside any import, started afresh for each.
thread_local DXFInsertBudget walkBudget;

} // namespace

std::string DXFInsertBudget::tooDeepKind() {
    return "Inserts nested more than " + std::to_string(kMaxInsertDepth) + " blocks deep";
}

std::string DXFInsertBudget::spentKind() {
    return "Inserts past the file's limit on graphics made from blocks";
}

DXFInsertBudget::DXFInsertBudget(std::size_t fileBytes)
    : graphicsLimit(
          std::clamp(fileBytes / kFileBytesPerInsertGraphic, kLeastInsertGraphics, kMostInsertGraphics)),
      workLimit(graphicsLimit * kInsertWorkPerGraphic) {}

bool DXFInsertBudget::enterInsert() {
    if (depth >= kMaxInsertDepth) {
        VLDImportReport::leaveOutInCurrent(tooDeepKind());
        return false;
    }
    // Depth grows only when the insert is accepted, so a refused one has nothing to undo.
    ++depth;
    return true;
}

void DXFInsertBudget::spend() {
    // Reported once per budget; exhausted then stays set and refuses every later graphic.
    if (!exhausted)
        VLDImportReport::leaveOutInCurrent(spentKind());
    exhausted = true;
}

bool DXFInsertBudget::spendGraphic() {
    const std::size_t levels = std::max<std::size_t>(depth, 1);
    // Cost grows with the square of the depth: 9 at depth 3, and 1 at depth 0 or 1.
    const std::size_t placing = levels * levels;
    // Subtracting can't wrap, as work never passes workLimit.
    if (exhausted || made >= graphicsLimit || placing > workLimit - work) {
        spend();
        return false;
    }
    ++made;
    work += placing;
    return true;
}

DXFInsertBudget& DXFInsertBudget::current() {
    if (currentBudget)
        return *currentBudget;
    // Depth 0 means no insert is open; nested calls keep the running counts.
    if (walkBudget.depth == 0)
        walkBudget = DXFInsertBudget();
    return walkBudget;
}

DXFInsertBudget::Scope::Scope(DXFInsertBudget& budget) : previous(currentBudget) {
    currentBudget = &budget;
}

DXFInsertBudget::Scope::~Scope() {
    // Restoring the previous budget lets scopes nest.
    currentBudget = previous;
}
