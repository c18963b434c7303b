/*
 * Adds a page with two mirror check boxes to the print dialog. The installed hooks make a
 * DrawingPrintAccy for a printed VLDDocument, holding a reference to it. A click toggles the flag
 * in the document's print settings, and syncPrintAccyView then sets the boxes from those settings,
 * which remain the one source of truth.
 */
#include "document/ui/VLDPrintAccy.h"

#include "document/VLDDocument.h"
#include "document/VLDPrintInfo.h"
#include "foundation/VLDLocalization.h"

#include "platform/qt/PrintAccessoryViewHooks.h"
#include "platform/qt/PrintDialog.h"

#include <QCheckBox>
#include <QString>
#include <QVBoxLayout>

namespace {

QString shownAccyText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// A drawing's print settings as the accessory reads them; the drawing is held while the dialog shows.
struct DrawingPrintSettings : PrintAccyDocument {
    explicit DrawingPrintSettings(VLDDocument& document)
        : drawing(platform::Ref<VLDDocument>::retaining(&document)) {}
    // Asked anew on each call, so replaced settings are picked up.
    VLDPrintInfo* vldPrintInfo() const override { return drawing->vldPrintInfo().get(); }
    platform::Ref<VLDDocument> drawing;
};

// The accessory of a drawing, owning what it reads (the settings are made before the page that reads
// them).
class DrawingPrintAccy : private DrawingPrintSettings, public VLDPrintAccy {
public:
    // VLDPrintAccy's constructor already calls vldPrintInfo through the pointer passed here, so
    // the drawing must be held by then.
    DrawingPrintAccy(VLDDocument& document, QWidget* parent)
        : DrawingPrintSettings(document), VLDPrintAccy(this, parent) {}
};

} // namespace

VLDPrintAccy::VLDPrintAccy(PrintAccyDocument* document, QWidget* parent)
    : QWidget(parent), graphicDocument(document),
      xButton(new QCheckBox(shownAccyText("Mirror Horizontally"), this)),
      yButton(new QCheckBox(shownAccyText("Mirror Vertically"), this)) {
    // The print dialog names its extra page after the widget's title.
    setWindowTitle(shownAccyText("Mirroring"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(xButton);
    layout->addWidget(yButton);
    layout->addStretch();
    // clicked comes from the user and not from setChecked, so syncing the boxes does not set off
    // another toggle.
    connect(xButton, &QCheckBox::clicked, this, [this] { xPrintMirrorAction(); });
    connect(yButton, &QCheckBox::clicked, this, [this] { yPrintMirrorAction(); });
    syncPrintAccyView();
}

void VLDPrintAccy::syncPrintAccyView() {
    const VLDPrintInfo* info = graphicDocument ? graphicDocument->vldPrintInfo() : nullptr;
    // Without settings the boxes keep their state.
    if (!info)
        return;
    xButton->setChecked(info->xPrintMirror());
    yButton->setChecked(info->yPrintMirror());
}

void VLDPrintAccy::xPrintMirrorAction() {
    if (VLDPrintInfo* info = graphicDocument ? graphicDocument->vldPrintInfo() : nullptr)
        info->setXPrintMirror(!info->xPrintMirror());
    syncPrintAccyView();
}

void VLDPrintAccy::yPrintMirrorAction() {
    if (VLDPrintInfo* info = graphicDocument ? graphicDocument->vldPrintInfo() : nullptr)
        info->setYPrintMirror(!info->yPrintMirror());
    syncPrintAccyView();
}

void installDocumentPrintAccessory() {
    struct DrawingPrintPages : platform::qt::PrintAccessoryViewHooks {
        QWidget* makePrintAccessoryView(platform::Object& accessory, QWidget* parent) override {
            // A printed object of another class gets no extra page.
            auto* document = dynamic_cast<VLDDocument*>(&accessory);
            return document ? new DrawingPrintAccy(*document, parent) : nullptr;
        }
    };
    // Static because the hooks are handed over by address and must outlive this call.
    static DrawingPrintPages pages;
    platform::qt::installPrintAccessoryViewHooks(&pages);
}
