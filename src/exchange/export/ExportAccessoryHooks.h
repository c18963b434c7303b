#pragma once

#include <cstdint>
#include <string>

// The options view the export panel shows inside its file dialog, as the panel's controller reaches it.
// The Qt view implements it and tells the controller while it is shown; tests use fakes.
class ExportAccessoryHooks {
public:
    virtual ~ExportAccessoryHooks() = default;
    // What is typed in the resolution field now, sent or not.
    virtual std::string resolutionFieldText() const = 0;
    // Ends any editing in the view's fields, dropping what was typed, and shows the record's values for
    // the type.
    virtual void syncViewForExportFileType(std::int32_t type) = 0;
};
