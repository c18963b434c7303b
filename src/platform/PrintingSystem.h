#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One printer of the printing system, as its printer list names it.
struct PrinterDescription {
    std::string name;
    // The printer jobs go to when the user names none.
    bool isDefault = false;
};

// One paper a printer offers: its PPD-style name ("A4", "Letter") and its size in points, upright as the
// printer reports it.
struct PrinterPaper {
    std::string name;
    Size size;
};

// How a job is printed: the number of copies, and whether each copy comes out whole before the next.
struct PrintJobOptions {
    std::int64_t copies = 1;
    bool collate = true;
};

// The system's printers and their papers. The application installs the real one at start-up; tests
// install fakes. Calls may wait on the printing service, so they are made when the user asks for lists
// or a page size is first resolved, never while drawing.
class PrintingSystem {
public:
    virtual ~PrintingSystem() = default;
    // The printers in the printing system's order. False when the system could not be asked; the list
    // then holds nothing.
    virtual bool printers(std::vector<PrinterDescription>* list) = 0;
    // The papers of the named printer in its order. False when the walk ended at an error (the list holds
    // the papers before it) or no printer bears the name.
    virtual bool papers(std::string_view printerName, std::vector<PrinterPaper>* list) = 0;
    // Queues a PDF as one job titled title on the named printer, or on the system's default printer when
    // the name is empty. False with the reason in error when the job was not queued whole.
    virtual bool submitPdfJob(std::string_view title, std::span<const std::uint8_t> pdf,
                              std::string_view printerName, const PrintJobOptions& options,
                              Ref<const ErrorInfo>* error) = 0;
};

// The installed printing system; null while none is installed, which callers treat as a system that
// cannot be asked. Installed on the main thread before other threads start; null uninstalls.
PrintingSystem* printingSystem();
void installPrintingSystem(PrintingSystem* system);

} // namespace platform
