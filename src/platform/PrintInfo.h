#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Job dispositions: send the job to the printer, or save it to the job's file.
inline constexpr std::string_view kPrintSpoolJob = "NSPrintSpoolJob";
inline constexpr std::string_view kPrintSaveJob = "NSPrintSaveJob";

// Pagination modes of a print job.
inline constexpr std::uint64_t kPrintAutoPagination = 0;
inline constexpr std::uint64_t kPrintFitPagination = 1;
inline constexpr std::uint64_t kPrintClipPagination = 2;

// What the system's print dialog and print run take and give back: the printer, paper, layout and job
// choices of one print. A plain value; the print bridge applies it to the dialog and reads the user's
// choices back into one.
struct PrintInfo {
    // A system printer; none lets the print dialog choose.
    std::optional<std::string> printer;
    Size paperSize;
    std::optional<std::string> paperName;
    // 0 portrait, 1 landscape.
    std::int64_t orientation = 0;
    std::optional<std::string> jobDisposition;
    // The file a saved job is written to; only with the save disposition.
    std::optional<std::string> jobSavingPath;
    double scalingFactor = 1;
    double leftMargin = 0;
    double rightMargin = 0;
    double topMargin = 0;
    double bottomMargin = 0;
    bool horizontallyCentered = true;
    bool verticallyCentered = true;
    std::uint64_t horizontalPagination = kPrintAutoPagination;
    std::uint64_t verticalPagination = kPrintAutoPagination;
    std::int64_t copies = 1;
    bool allPages = true;
    std::int64_t firstPage = 1;
    // -1: up to the last page.
    std::int64_t lastPage = -1;
    bool reversePageOrder = false;
    bool mustCollate = true;
};

} // namespace platform
