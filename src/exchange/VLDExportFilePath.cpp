/*
 * Holds one export path for the whole process behind a mutex, passing strings by value so that no
 * caller keeps a reference past the lock. A scope saves the old path before setting its own, so
 * nested scopes must end in reverse order.
 */
#include "exchange/VLDExportFilePath.h"

#include <mutex>

namespace {

struct ExportPathState {
    std::mutex lock;
    std::optional<std::string> path;
};

ExportPathState& exportPathState() {
    static ExportPathState state;
    return state;
}

} // namespace

std::optional<std::string> exportFilePath() {
    ExportPathState& state = exportPathState();
    std::lock_guard guard(state.lock);
    return state.path;
}

void setExportFilePath(std::optional<std::string> path) {
    ExportPathState& state = exportPathState();
    std::lock_guard guard(state.lock);
    state.path = std::move(path);
}

VLDExportFilePathScope::VLDExportFilePathScope(std::optional<std::string> path) : previous(exportFilePath()) {
    setExportFilePath(std::move(path));
}

VLDExportFilePathScope::~VLDExportFilePathScope() {
    setExportFilePath(std::move(previous));
}
