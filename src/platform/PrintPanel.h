#pragma once

#include "platform/Object.h"
#include "platform/PrintInfo.h"
#include "platform/SavePanel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The modal print panel: the user chooses the printer, the number of copies, collation, the page range
// and the page order of one print, and the options of the application's own page (its accessory). It is
// shown through PrintPanelHooks: the application shows a Qt dialog, headless a test answers, and without
// one the panel is cancelled, so nothing prints unasked.
class PrintPanel : public Object {
public:
    // The choices shown at first and, after an OK, the user's.
    const PrintInfo& printInfo() const { return info; }
    PrintInfo& printInfo() { return info; }
    void setPrintInfo(PrintInfo value) { info = std::move(value); }
    // The system printers to choose from, in the printing system's order.
    const std::vector<std::string>& printerNames() const { return printers; }
    void setPrinterNames(std::vector<std::string> names) { printers = std::move(names); }
    // The pages the job has; a page range is limited to them.
    std::int64_t pageCount() const { return pages; }
    void setPageCount(std::int64_t count) { pages = count; }
    const std::string& jobTitle() const { return title; }
    void setJobTitle(std::string value) { title = std::move(value); }
    // The application's page of further options; the presenter shows it when it knows its kind.
    const Ref<Object>& accessory() const { return accessoryObject; }
    void setAccessory(Ref<Object> value) { accessoryObject = std::move(value); }

    // kModalResponseOK when the user chose to print, else kModalResponseCancel.
    int runModal();

private:
    PrintInfo info;
    std::vector<std::string> printers;
    std::int64_t pages = 0;
    std::string title;
    Ref<Object> accessoryObject;
};

} // namespace platform
