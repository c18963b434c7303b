#pragma once

#include <QWidget>

class QCheckBox;
class VLDPrintInfo;

// The document whose print settings the print accessory shows; documents implement it.
class PrintAccyDocument {
public:
    virtual ~PrintAccyDocument() = default;
    // The document's current print settings (the page setup panel replaces them); null while there are
    // none.
    virtual VLDPrintInfo* vldPrintInfo() const = 0;
};

// The page the print dialog shows beside its own while a drawing prints: whether the printout is mirrored
// horizontally and vertically. A check box changes the document's print settings at once, with no undo
// step, as the dialog's own choices do; the printout is mirrored by the rendering view.
class VLDPrintAccy : public QWidget {
public:
    // The document is not owned and must outlive the accessory, which lives only as long as the print
    // dialog.
    explicit VLDPrintAccy(PrintAccyDocument* document, QWidget* parent = nullptr);

    // The check boxes show the document's mirror flags.
    void syncPrintAccyView();
    // Toggle one flag of the document's print settings and show it.
    void xPrintMirrorAction();
    void yPrintMirrorAction();

    QCheckBox* xPrintMirrorButton() const { return xButton; }
    QCheckBox* yPrintMirrorButton() const { return yButton; }

private:
    PrintAccyDocument* graphicDocument;
    QCheckBox* xButton;
    QCheckBox* yButton;
};

// Has the print dialog show the mirroring page whenever a drawing prints.
void installDocumentPrintAccessory();
