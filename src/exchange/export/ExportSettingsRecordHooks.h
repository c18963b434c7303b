#pragma once

namespace platform {
class PlistValue;
} // namespace platform

// Stores the application's export record, its whole property list, once it changed (under
// "ExportParameters.Tobrenn"), so that the next launch starts from it; while none is installed the record
// lives only as long as the process.
class ExportSettingsRecordHooks {
public:
    virtual ~ExportSettingsRecordHooks() = default;
    virtual void recordExportSettings(const platform::PlistValue& list) = 0;
};

// Main thread only; null uninstalls.
void installExportSettingsRecordHooks(ExportSettingsRecordHooks* hooks);
