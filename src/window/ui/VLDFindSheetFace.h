#pragma once

#include "window/VLDFind.h"
#include "window/VLDIgnoreSpellWords.h"

#include <QPointer>

class QDialog;

// The find and replace sheet as a window-modal dialog on the active drawing window, shown for whichever
// window's find sheet asks. Main thread only.
class VLDFindSheetFace : public VLDFind::Face {
public:
    VLDFindSheetFace();
    ~VLDFindSheetFace() override;
    void runSheet(VLDFind& find) override;
    void closeSheet() override;
    // Null while not shown.
    QDialog* dialog() const;

private:
    class Dialog;
    QPointer<Dialog> shown;
};

// The ignored-words sheet as a window-modal dialog on the active drawing window.
class VLDIgnoreSpellWordsFace : public VLDIgnoreSpellWords::Face {
public:
    VLDIgnoreSpellWordsFace();
    ~VLDIgnoreSpellWordsFace() override;
    void runSheet(VLDIgnoreSpellWords& sheet) override;
    void closeSheet() override;
    void listDidChange() override;
    QDialog* dialog() const;

private:
    class Dialog;
    QPointer<Dialog> shown;
};
