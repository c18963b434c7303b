/*
 * Builds the sheet that edits the text bubble defaults and keeps it in step with its controller. A
 * control passes its value to an action on the controller, and showState then rewrites the widgets
 * from sheetState, so the controller's state decides what is shown. The preview host paints the
 * sample through the view, adds the label, and offers dropped data to that view before the same
 * refresh. The controller reaches the dialog through the hooks set by installTxtBubblesSheet:
 * beginSheet makes, fills and opens it, previewChanged refreshes it and endSheet hides it.
 */
#include "app/ui/VLDTxtBubblesSheet.h"

#include "foundation/VLDLocalization.h"
#include "preferences/VLDTxtBubblesPrefController.h"
#include "preferences/VLDTxtBubblesPrefView.h"

#include "platform/Color.h"
#include "platform/qt/ClipboardPasteboard.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/Dragging.h"
#include "platform/qt/ViewHost.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

using Controller = VLDTxtBubblesPrefController;

namespace {

// The preview: room below the sample's box for its tip.
constexpr int kPreviewWidth = 220;
constexpr int kPreviewHeight = 140;

QString bubbleSheetText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// The preview's host: draws the sample through the view, its label on top, and takes drops.
class BubblePreviewHost : public platform::qt::ViewHost {
public:
    BubblePreviewHost(const platform::Ref<VLDTxtBubblesPrefView>& view, std::function<void()> dropped,
                      QWidget* parent)
        : ViewHost(view, parent), preview(*view), afterDrop(std::move(dropped)) {
        // Without this Qt delivers no drag or drop events to the widget, and the three handlers
        // below would not run.
        setAcceptDrops(true);
        setObjectName(QStringLiteral("txtBubblesPrefView"));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The base class paints the sample first, so the label drawn afterwards lies over it. The
        // painter is opened once that call has returned, because a widget takes only one active
        // painter at a time.
        ViewHost::paintEvent(event);
        QPainter painter(this);
        // The localized "Text Bubble" is measured in the painter's own font, and the view picks
        // the label text from that width. An empty answer means no label is drawn.
        const QString longLabel = bubbleSheetText("Text Bubble");
        const QString text =
            QString::fromStdString(preview.labelText(painter.fontMetrics().horizontalAdvance(longLabel)));
        if (text.isEmpty())
            return;
        const QSize size = painter.fontMetrics().size(0, text);
        const platform::Rect box =
            preview.labelRect({static_cast<double>(size.width()), static_cast<double>(size.height())});
        painter.setPen(Qt::black);
        // The text starts one box height below the box's origin and is cut to the box's width; the
        // 4 extra units of height leave room under the measured line.
        painter.drawText(
            QRectF(box.origin.x, box.origin.y + box.size.height, box.size.width, size.height() + 4),
            Qt::AlignLeft | Qt::AlignTop, text);
    }
    void dragEnterEvent(QDragEnterEvent* event) override { answer(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { answer(event); }
    // Reads the data again, since the answer given during the drag keeps nothing. Missing data or
    // a refusal by the view ignores the event and skips the refresh; otherwise the view has
    // already taken the data when afterDrop runs.
    void dropEvent(QDropEvent* event) override {
        const std::optional<std::vector<std::uint8_t>> local = dropData(event->mimeData());
        if (!local || !preview.concludeDragOperation(*local)) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        afterDrop();
    }

private:
    static constexpr std::string_view kType = "com.tobrenn.velonmar.copy";
    // Looks for data dragged within this program first, then for the same type under its MIME
    // name. A format that is present but empty gives an empty vector, not nullopt, so it still
    // counts as data.
    static std::optional<std::vector<std::uint8_t>> dropData(const QMimeData* mime) {
        if (std::optional<std::vector<std::uint8_t>> local = platform::qt::localDragData(mime, kType))
            return local;
        const QString type = platform::qt::ClipboardPasteboard::mimeTypeForType(kType);
        if (!mime->hasFormat(type))
            return std::nullopt;
        const QByteArray bytes = mime->data(type);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
    // Serves both enter and move, as QDragEnterEvent derives from QDragMoveEvent. It describes the
    // drag to the view and turns the view's answer into accept or ignore; only a copy is accepted.
    void answer(QDragMoveEvent* event) {
        VLDTxtBubblesPrefView::DragInfo drag;
        // Qt gives a null source for a drag from another application, so such a drag compares
        // unequal here.
        drag.fromThisView = event->source() == this;
        if (dropData(event->mimeData()))
            drag.types.emplace_back(kType);
        drag.sourceAllowsCopy = (event->possibleActions() & Qt::CopyAction) != 0;
        if (preview.draggingUpdated(drag) == platform::DragOperation::copy) {
            // The action is set before accepting, so the drag source is told of a copy even when
            // it proposed a move.
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }

    VLDTxtBubblesPrefView& preview;
    std::function<void()> afterDrop;
};

QPushButton* bubbleColorWell(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedWidth(48);
    return button;
}

// A null colour is shown as grey. QColor::name() gives #rrggbb without alpha, so a translucent
// colour appears opaque in the well.
void showBubbleWell(QPushButton* well, const platform::Ref<const platform::Color>& color,
                    const std::string& tip, bool enabled) {
    const QColor shown = color ? platform::qt::qColor(*color) : QColor(Qt::gray);
    well->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(shown.name()));
    well->setToolTip(QString::fromStdString(tip));
    well->setEnabled(enabled);
}

// A dash item's picture: its line across a strip 8 points high.
QIcon dashPicture(const Controller::MenuItem& item) {
    constexpr int kHeight = 8;
    constexpr int kMargin = 2;
    // The margin leaves room for the round caps at both ends. A picture width of 40 gives a 44 by
    // 8 pixmap, the icon size of the dash pop-up, with the line running from x 2 to x 42 at y 4.
    QPixmap picture(static_cast<int>(item.pictureWidth) + 2 * kMargin, kHeight);
    // A new pixmap has undefined contents, so it has to be cleared before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap);
    if (!item.pictureDash.empty()) {
        // Lengths are raised to at least 0.01, so a zero dash keeps a tiny length and its round
        // caps show it as a dot. Doubling an odd list keeps the rhythm: 4, 2, 1 becomes 4, 2, 1,
        // 4, 2, 1, with dashes and gaps swapped in the second half.
        QList<qreal> lengths;
        for (const double length : item.pictureDash)
            lengths.push_back(std::max(length, 0.01));
        // A dash pattern needs pairs.
        if (lengths.size() % 2 != 0)
            lengths.append(lengths);
        // Qt counts dash lengths in pen widths; with a pen of width 1 they equal the item's own
        // lengths. An empty pattern skips this and leaves the line solid.
        pen.setDashPattern(lengths);
    }
    painter.setPen(pen);
    painter.drawLine(QPointF(kMargin, kHeight / 2.0), QPointF(kMargin + item.pictureWidth, kHeight / 2.0));
    return QIcon(picture);
}

// Fills a pop-up with the items (submenus flattened behind their title), each carrying its tag.
void showBubblePopUp(QComboBox* box, const Controller::PopUp& popUp, bool byTitle) {
    box->clear();
    // A std::function, because the lambda calls itself for submenu items. A submenu's title is no
    // entry of its own: a submenu "More" holding "Thin" yields the single row "More: Thin".
    const std::function<void(const Controller::MenuItem&, const QString&)> add =
        [&](const Controller::MenuItem& item, const QString& prefix) {
            if (item.separator) {
                box->insertSeparator(box->count());
                return;
            }
            if (!item.submenu.empty()) {
                for (const Controller::MenuItem& inner : item.submenu)
                    add(inner, QString::fromStdString(item.title) + QStringLiteral(": "));
                return;
            }
            box->addItem(prefix + QString::fromStdString(item.title),
                         QVariant::fromValue<qlonglong>(item.tag));
            if (item.pictureWidth > 0)
                box->setItemIcon(box->count() - 1, dashPicture(item));
        };
    for (const Controller::MenuItem& item : popUp.items)
        add(item, {});
    // Text or tag decides the selection, depending on what the caller's action takes. When nothing
    // matches, the index is -1 and the box shows no selection.
    const int index = byTitle ? box->findText(QString::fromStdString(popUp.selectedTitle))
                              : box->findData(QVariant::fromValue<qlonglong>(popUp.selectedTag));
    box->setCurrentIndex(index);
}

} // namespace

// Creates and connects the widgets but leaves the pop-ups empty and the wells uncoloured;
// showState must run before the sheet is opened. The controller is held by reference and must
// outlive the dialog.
VLDTxtBubblesSheet::VLDTxtBubblesSheet(Controller& controller, QWidget* parent)
    : QDialog(parent, Qt::Sheet), sheet(controller) {
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("VLDTxtBubblesPref"));
    setWindowTitle(bubbleSheetText("Text Bubble Defaults"));
    auto* column = new QVBoxLayout(this);

    const platform::Ref<VLDTxtBubblesPrefView> view =
        platform::make<VLDTxtBubblesPrefView>(platform::makeRect(0, 0, kPreviewWidth, kPreviewHeight));
    view->setHostTxtBubblesPrefController(&sheet);
    previewView = view.get();
    // A drop goes straight to showState instead of through act, since the view has already handled
    // the data by then.
    previewHost = new BubblePreviewHost(
        view, [this] { showState(); }, this);
    previewHost->setFixedSize(kPreviewWidth, kPreviewHeight);
    previewHost->setToolTip(bubbleSheetText("Drop a graphic here to take its attributes."));
    column->addWidget(previewHost, 0, Qt::AlignHCenter);

    auto* form = new QFormLayout;
    column->addLayout(form);
    // Common path for the controls: run the controller's action, then show the resulting state. If
    // the controller keeps its old value, the control goes back to it. The handlers capture act by
    // copy because it is local to this constructor and they run after it has ended.
    const auto act = [this](const std::function<void()>& action) {
        if (writing)
            return;
        action();
        showState();
    };
    families = new QComboBox(this);
    families->setObjectName(QStringLiteral("fontTxtBubblesPref"));
    connect(families, &QComboBox::activated, this, [this, act] {
        act([this] { sheet.fontTxtBubblesAction(families->currentText().toStdString()); });
    });
    sizes = new QComboBox(this);
    sizes->setObjectName(QStringLiteral("fontSizeTxtBubblesPref"));
    connect(sizes, &QComboBox::activated, this, [this, act] {
        act([this] { sheet.fontSizeTxtBubblesAction(sizes->currentText().toStdString()); });
    });
    styles = new QComboBox(this);
    styles->setObjectName(QStringLiteral("fontStyleTxtBubblesPref"));
    connect(styles, &QComboBox::activated, this,
            [this, act] { act([this] { sheet.styleCommandAction(styles->currentData().toLongLong()); }); });
    textWell = bubbleColorWell(this, "txtColorTxtBubblesPref");
    // The well and the setter are captured by value, as they are needed at each later click. A
    // cancelled colour dialog returns an invalid colour, and then neither the action nor the
    // refresh runs.
    const auto pick = [this, act](QPushButton* well, std::function<void(const platform::Color&)> apply) {
        connect(well, &QPushButton::clicked, this, [this, well, apply, act] {
            const QColor chosen =
                QColorDialog::getColor(well->palette().button().color(), this, bubbleSheetText("Color"));
            if (chosen.isValid())
                act([&] { apply(*platform::qt::colorFromQColor(chosen)); });
        });
    };
    pick(textWell, [this](const platform::Color& color) { sheet.txtColorTxtBubblesAction(color); });
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(families, 1);
    fontRow->addWidget(sizes);
    fontRow->addWidget(styles);
    fontRow->addWidget(textWell);
    form->addRow(bubbleSheetText("Text"), fontRow);

    fill = new QCheckBox(bubbleSheetText("Fill"), this);
    fill->setObjectName(QStringLiteral("fillChkBoxTxtBubblesPref"));
    connect(fill, &QCheckBox::clicked, this,
            [this, act](bool on) { act([this, on] { sheet.fillChkBoxTxtBubblesAction(on); }); });
    fillWell = bubbleColorWell(this, "fillColorTxtBubblesPref");
    pick(fillWell, [this](const platform::Color& color) { sheet.fillColorTxtBubblesAction(color); });
    line = new QCheckBox(bubbleSheetText("Line"), this);
    line->setObjectName(QStringLiteral("strokeChkBoxTxtBubblesPref"));
    connect(line, &QCheckBox::clicked, this,
            [this, act](bool on) { act([this, on] { sheet.strokeChkBoxTxtBubblesAction(on); }); });
    lineWell = bubbleColorWell(this, "strokeColorTxtBubblesPref");
    pick(lineWell, [this](const platform::Color& color) { sheet.strokeColorTxtBubblesAction(color); });
    auto* paintRow = new QHBoxLayout;
    paintRow->addWidget(fill);
    paintRow->addWidget(fillWell);
    paintRow->addSpacing(16);
    paintRow->addWidget(line);
    paintRow->addWidget(lineWell);
    paintRow->addStretch();
    form->addRow(bubbleSheetText("Paint"), paintRow);

    weights = new QComboBox(this);
    weights->setObjectName(QStringLiteral("strokeWeightBubblesPref"));
    // Weights, dashes and styles are identified by the tag stored with each row, so their titles
    // can be translated freely. Families and sizes go to the controller as text.
    connect(weights, &QComboBox::activated, this, [this, act] {
        act([this] { sheet.lineWeightMenuAction(weights->currentData().toLongLong()); });
    });
    dashes = new QComboBox(this);
    dashes->setObjectName(QStringLiteral("dashesTxtBubblePref"));
    dashes->setIconSize(QSize(44, 8));
    connect(dashes, &QComboBox::activated, this,
            [this, act] { act([this] { sheet.dashMenuAction(dashes->currentData().toLongLong()); }); });
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(weights);
    lineRow->addWidget(dashes);
    lineRow->addStretch();
    form->addRow(bubbleSheetText("Line weight"), lineRow);

    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setObjectName(QStringLiteral("helpTxtBubblesButton"));
    connect(help, &QPushButton::clicked, this, [] { Controller::helpTxtBubblesAction(); });
    auto* restore = new QPushButton(bubbleSheetText("Restore Factory"), this);
    restore->setObjectName(QStringLiteral("restoreFactoryTxtBubblesButton"));
    connect(restore, &QPushButton::clicked, this,
            [this, act] { act([this] { sheet.restoreFactoryTxtBubblesButtonAction(); }); });
    auto* cancel = new QPushButton(bubbleSheetText("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelTxtBubblesButton"));
    // Cancel and OK only tell the controller and bypass act; hiding the dialog is left to
    // endSheet.
    connect(cancel, &QPushButton::clicked, this, [this] { sheet.cancelTxtBubblesAction(); });
    auto* ok = new QPushButton(bubbleSheetText("OK"), this);
    ok->setObjectName(QStringLiteral("okTxtBubblesButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { sheet.okTxtBubblesAction(); });
    buttons->addWidget(help);
    buttons->addWidget(restore);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);
}

VLDTxtBubblesSheet::~VLDTxtBubblesSheet() = default;

QWidget* VLDTxtBubblesSheet::preview() const {
    return previewHost;
}

// Copies the controller's whole state into the widgets. It can be called at any time and
// repeatedly, as each pop-up is cleared and filled afresh.
void VLDTxtBubblesSheet::showState() {
    const Controller::SheetState& state = sheet.sheetState();
    // While this is set, act drops whatever a control reports. A return added before the reset at
    // the end would leave the controls without effect.
    writing = true;
    showBubblePopUp(families, state.families, true);
    showBubblePopUp(sizes, state.sizes, true);
    showBubblePopUp(styles, state.styles, false);
    showBubblePopUp(weights, state.lineWeights, false);
    showBubblePopUp(dashes, state.dashes, false);
    fill->setChecked(state.fillChecked);
    fill->setEnabled(state.fillCheckEnabled);
    line->setChecked(state.lineChecked);
    line->setEnabled(state.lineCheckEnabled);
    showBubbleWell(fillWell, state.fillColor, state.fillToolTip, state.fillWellEnabled);
    showBubbleWell(lineWell, state.lineColor, state.lineToolTip, state.lineWellEnabled);
    showBubbleWell(textWell, state.textColor, state.textToolTip, state.textWellEnabled);
    // Schedules a repaint, so the sample and its label follow the new state.
    previewHost->update();
    writing = false;
}

namespace {

// Shows the one sheet over the window the parent function answers, made on first use.
class VLDTxtBubblesSheetShower final : public Controller::SheetHooks {
public:
    // Takes a function instead of a window, so the parent is asked for only when the sheet is
    // first needed.
    VLDTxtBubblesSheetShower(Controller& controller, QWidget* (*parent)()) : controller(controller), parent(parent) {}

    // The state is shown before opening, so a reused sheet does not appear with old values. open()
    // returns at once, and the user's choices arrive later through the connected actions.
    void beginSheet() override {
        if (!shown)
            shown = new VLDTxtBubblesSheet(controller, parent());
        shown->showState();
        shown->open();
    }
    // Hides the dialog without deleting it; the next beginSheet uses the same one.
    void endSheet() override {
        if (shown)
            shown->hide();
    }
    // Before the first beginSheet there is nothing to refresh, and beginSheet reads the state
    // itself.
    void previewChanged() override {
        if (shown)
            shown->showState();
    }

private:
    Controller& controller;
    QWidget* (*parent)();
    VLDTxtBubblesSheet* shown = nullptr;
};

} // namespace

void installTxtBubblesSheet(Controller& controller, QWidget* (*parent)()) {
    // The controller lives as long as the program; so does what shows its sheet.
    static std::unique_ptr<VLDTxtBubblesSheetShower> shower;
    // The controller is handed a plain pointer, so ownership stays in the static, which outlasts
    // this call.
    shower = std::make_unique<VLDTxtBubblesSheetShower>(controller, parent);
    controller.setSheetHooks(shower.get());
}
