#pragma once

#include "panels/ui/VLDPatternListSheetWindow.h"

class QComboBox;
class QPushButton;
class VLDSavePatternList;

// The save sheet's window: the list and pattern pop-ups with their commands, Cancel and Save, run on
// the pattern panel's window. Escape, the close box and a click outside cancel.
class VLDSavePatternListWindow : public VLDPatternListSheetWindow {
public:
    explicit VLDSavePatternListWindow(VLDSavePatternList& sheet);

    void orderFront() override;
    void controlsDidChange() override;
    void reject() override;

    QComboBox* listSavePatternPopup() const { return lists; }
    QComboBox* patternSavePatternPopup() const { return patterns; }
    QPushButton* useSavePatternButton() const { return use; }

private:
    VLDSavePatternList& sheet;
    QComboBox* lists;
    QComboBox* patterns;
    QPushButton* cancel;
    QPushButton* use;
};
