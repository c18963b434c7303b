#pragma once

#include <optional>
#include <string>

// The path of the file being exported, set by the export routine before the format writers run and
// cleared after; writers that put files beside the export (the PNG tiles of SVG patterns) read it. Any
// thread may read it.
std::optional<std::string> exportFilePath();
void setExportFilePath(std::optional<std::string> path);

// Sets the export path for the lifetime of the scope and restores the one before.
class VLDExportFilePathScope {
public:
    explicit VLDExportFilePathScope(std::optional<std::string> path);
    ~VLDExportFilePathScope();
    VLDExportFilePathScope(const VLDExportFilePathScope&) = delete;
    VLDExportFilePathScope& operator=(const VLDExportFilePathScope&) = delete;

private:
    std::optional<std::string> previous;
};
