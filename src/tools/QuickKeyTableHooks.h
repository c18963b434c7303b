#pragma once

#include <optional>
#include <string>
#include <vector>

// One binding of the quick-key table: a character and the creation tool (a graphic class name) or the
// action tool or command (an action name) it picks.
struct VLDQuickKeyRecord {
    char16_t quickKey = 0;
    std::optional<std::string> classStringUserTool;
    std::optional<std::string> actionUserTool;
};

// The quick-key table the drawing view's keys are looked up in: the application's stored quick keys.
// While none is installed the table is empty.
class QuickKeyTableHooks {
public:
    virtual ~QuickKeyTableHooks() = default;
    virtual std::vector<VLDQuickKeyRecord> quickKeyTable() = 0;
};

// Main thread only; null uninstalls.
void installQuickKeyTableHooks(QuickKeyTableHooks* hooks);
