/*
 * Tallies what an import skips and turns the tally into a short text. A thread-local pointer leads
 * leaveOutInCurrent to the report a Scope made current on that thread; without one the note is
 * dropped. The pointer does not own the report, which must outlive its Scope.
 */
#include "exchange/VLDImportReport.h"

#include "foundation/VLDLocalization.h"

#include <algorithm>

namespace {

// Each reading runs on its own operation: the report it made current belongs to its thread alone.
thread_local VLDImportReport* currentReport = nullptr;

} // namespace

void VLDImportReport::leaveOut(std::string_view kind, std::size_t count) {
    if (count == 0)
        return;
    // Merging by exact name keeps each kind to one entry, which countOf relies on when it stops at
    // the first match.
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [kind](const Entry& entry) { return entry.kind == kind; });
    if (found != entries.end())
        found->count += count;
    else
        entries.push_back({std::string(kind), count});
}

void VLDImportReport::leaveOutInCurrent(std::string_view kind, std::size_t count) {
    if (currentReport)
        currentReport->leaveOut(kind, count);
}

std::size_t VLDImportReport::countOf(std::string_view kind) const {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [kind](const Entry& entry) { return entry.kind == kind; });
    return found != entries.end() ? found->count : 0;
}

std::string VLDImportReport::summaryText() const {
    std::string text;
    std::size_t others = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i >= kKindsListed) {
            others += entries[i].count;
            continue;
        }
        text += (text.empty() ? "" : "\n") + entries[i].kind;
        if (entries[i].count > 1)
            text += " (" + std::to_string(entries[i].count) + ")";
    }
    // Above zero only with more than kKindsListed entries, so the subtraction cannot wrap. With 14
    // kinds, the last two counted 3 and 1, the line has 4 and 2.
    if (others > 0)
        text +=
            "\n" + formatWithObjects(localizedAppString("%@ more of %@ other kinds"),
                                     {std::to_string(others), std::to_string(entries.size() - kKindsListed)});
    return text;
}

VLDImportReport::Scope::Scope(VLDImportReport& report) : previous(currentReport) {
    currentReport = &report;
}

VLDImportReport::Scope::~Scope() {
    currentReport = previous;
}
