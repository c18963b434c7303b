#pragma once

class VLDDistribute;

// Shows a drawing window's edge-spacing sheet over its window; the application's window faces answer.
class DistributeSheetHooks {
public:
    virtual ~DistributeSheetHooks() = default;
    virtual void showDistributeSheet(VLDDistribute& sheet) = 0;
};

// Gives every drawing window its edge-spacing sheet, shown through hooks; with null hooks the windows
// still make the sheet but nothing shows it. Main thread only.
void installDistributeSheetHooks(DistributeSheetHooks* hooks);
