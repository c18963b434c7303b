#pragma once

#include "panels/ui/VLDPatternListSheetWindow.h"

class QComboBox;
class QPushButton;
class VLDOpenPatternList;

// The open sheet's window: the list and pattern pop-ups, Browse, Cancel and Use, run on the pattern
// panel's window. Escape, the close box and a click outside cancel.
class VLDOpenPatternListWindow : public VLDPatternListSheetWindow {
public:
    explicit VLDOpenPatternListWindow(VLDOpenPatternList& sheet);

    void orderFront() override;
    void controlsDidChange() override;
    void reject() override;

    QComboBox* listOpenPatternPopup() const { return lists; }
    QComboBox* patternOpenPatternPopup() const { return patterns; }
    QPushButton* useOpenPatternButton() const { return use; }

private:
    VLDOpenPatternList& sheet;
    QComboBox* lists;
    QComboBox* patterns;
    QPushButton* browse;
    QPushButton* cancel;
    QPushButton* use;
};
