/*
 * Builds the annotation panel's form and carries values both ways between its widgets and the
 * panel. A user's edit calls one of the panel's actions, and showPanelState writes the panel's
 * state back into the same widgets. The constructor fills the rows array and showPanelState walks
 * it, so the two must agree on its entries. Dropped text takes its own path: the text host checks
 * what a drag offers, then hands the drop straight to the annotation text view.
 */
#include "panels/ui/VLDAnnotatePanelWindow.h"

#include "annotations/VLDAnnotation.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>

#include <functional>
#include <string>

namespace {

// The types under which other programs offer rich text.
constexpr const char* kRichTextTypes[] = {"text/rtf", "application/rtf", "text/richtext"};

// Rich types are asked for by name because hasText() reports plain text, so a drag offering just
// RTF would otherwise be refused. Null data counts as no text.
bool carriesText(const QMimeData* data) {
    if (!data)
        return false;
    for (const char* type : kRichTextTypes)
        if (data->hasFormat(QString::fromLatin1(type)))
            return true;
    return data->hasText();
}

} // namespace

// The base gets a counted reference to the view, while textView is a plain reference to the same
// view, kept for dropEvent.
VLDAnnoTextHost::VLDAnnoTextHost(VLDAnnoTextView& view, QWidget* parent)
    : ViewHost(platform::Ref<platform::View>::retaining(&view), parent), textView(view) {
    // Qt widgets refuse drops by default; without this the three drag and drop handlers below
    // would not be called.
    setAcceptDrops(true);
}

// The first type of kRichTextTypes that the data has decides the result: data with application/rtf
// and plain text goes to the rich-text reader, and whatever that returns is returned here, without
// a second attempt as plain text.
bool VLDAnnoTextHost::dropMimeData(VLDAnnoTextView& view, const QMimeData& data) {
    for (const char* type : kRichTextTypes) {
        const QString format = QString::fromLatin1(type);
        if (data.hasFormat(format)) {
            // Kept in a local because the string_view points into this buffer, which has to live
            // until the reader returns. The size is passed along, so the bytes need no terminator.
            const QByteArray rtf = data.data(format);
            return view.readDroppedRichText(
                std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())));
        }
    }
    if (data.hasText())
        return view.readDroppedString(data.text().toStdString());
    return false;
}

// Qt sends a widget the later move and drop events of a drag only when it has accepted the enter
// event.
void VLDAnnoTextHost::dragEnterEvent(QDragEnterEvent* event) {
    if (carriesText(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VLDAnnoTextHost::dragMoveEvent(QDragMoveEvent* event) {
    if (carriesText(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The drop is accepted only when the view has taken the text. An ignored drop tells the drag's
// source that nothing was taken, so a source that is moving its text can keep it.
void VLDAnnoTextHost::dropEvent(QDropEvent* event) {
    if (event->mimeData() && dropMimeData(textView, *event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

VLDAnnotatePanelWindow::VLDAnnotatePanelWindow(VLDAnnotatePanel& owner)
    : VLDPanelWindow(owner), panel(owner), formLayout(new QFormLayout(this)),
      textViewHost(new VLDAnnoTextHost(owner.annotateTextView(), this)), showPopUp(new QComboBox(this)),
      formatPopUp(new QComboBox(this)) {
    // The layout would squeeze the host to nothing: it keeps the view's own size.
    const platform::Size viewSize = owner.annotateTextView().frame().size;
    // The size is read once, here, and fractions are cut off: a view 200.7 wide gives a host 200
    // wide.
    textViewHost->setFixedSize(static_cast<int>(viewSize.width), static_cast<int>(viewSize.height));
    formLayout->addRow(textViewHost);
    fillNamePopUp(showPopUp, VLDAnnotation::annotationShowNameStrings(),
                  [this](const std::string& title) { panel.showAnnotatePopupAction(title); });
    fillNamePopUp(formatPopUp, VLDAnnotation::annotationFormatNameStrings(),
                  [this](const std::string& title) { panel.annotationFormatPopupAction(title); });
    // The row is made without a parent; formLayout->addRow below takes ownership of it. The
    // stretch between the buttons pushes the help button to the right edge.
    auto* buttons = new QHBoxLayout();
    auto* fontButton = new QPushButton(localized("Font…"), this);
    auto* helpButton = new QPushButton(QStringLiteral("?"), this);
    buttons->addWidget(fontButton);
    buttons->addStretch();
    buttons->addWidget(helpButton);
    connect(fontButton, &QPushButton::clicked, this, [this] { panel.annotateShowFontAction(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { panel.helpAnnotationAction(); });
    formLayout->addRow(buttons);
    formLayout->addRow(localized("Show:"), showPopUp);
    formLayout->addRow(localized("Format:"), formatPopUp);

    using State = VLDAnnotatePanelState;
    // Describes one number of the layout. The member pointer lets showPanelState read each
    // number's state in one loop, and the std::function wraps a member function of the panel,
    // called with the panel as its first argument.
    struct RowSpec {
        Row row;
        const char* title;
        State::Field State::*shown;
        std::function<void(VLDAnnotatePanel&, double)> action;
    };
    // The order here is the order of the rows on the form, while the Row value picks the entry in
    // rows. Each Row below kRowCount needs a line here: showPanelState uses the field, slider and
    // member pointer of every entry without a check, and they start out null.
    const RowSpec specs[] = {
        {kPosition, "Position:", &State::position, &VLDAnnotatePanel::annotatePositionTextFieldAction},
        {kAngle, "Angle:", &State::angle, &VLDAnnotatePanel::annotateAngleTextFieldAction},
        {kWidth, "Width:", &State::width, &VLDAnnotatePanel::annotateWidthTextFieldAction},
        {kSlide, "Slide:", &State::slide, &VLDAnnotatePanel::annotateSlideTextFieldAction},
        {kShift, "Shift:", &State::shift, &VLDAnnotatePanel::annotateShiftTextFieldAction},
        {kSpacing, "Spacing:", &State::spacing, &VLDAnnotatePanel::annotateSpacingTextFieldAction},
    };
    for (const RowSpec& spec : specs) {
        NumberRow& row = rows[spec.row];
        row.shown = spec.shown;
        row.field = new QLineEdit(this);
        row.slider = new QSlider(Qt::Horizontal, this);
        auto* line = new QHBoxLayout();
        line->addWidget(row.slider);
        line->addWidget(row.field);
        formLayout->addRow(localized(spec.title), line);
        // Copied because the handlers outlive specs, which is gone when the constructor returns.
        const auto action = spec.action;
        connectNumericField(
            row.field, this, [this] { return writing(); },
            [this, action](double value) { action(panel, value); }, [this] { controlsDidChange(); });
        QSlider* slider = row.slider;
        // Acting on release calls the action once at the end of a drag instead of at each step on
        // the way. A QSlider holds integers, so the position is divided by kPanelSliderSteps to
        // get the number that the action takes. The field of the row calls the same action.
        connect(slider, &QSlider::sliderReleased, this, [this, slider, action] {
            if (!writing())
                action(panel, slider->value() / kPanelSliderSteps);
        });
    }
}

void VLDAnnotatePanelWindow::showPanelState() {
    const VLDAnnotatePanelState& state = panel.panelState();
    textViewHost->setEnabled(state.textEnabled);
    textViewHost->update();
    showPopUp->setEnabled(state.showEnabled);
    // When the state's value has no name, the pop-up keeps the title it had.
    if (const std::optional<std::string> name = VLDAnnotation::annotationShowName(state.show, true))
        showPopUp->setCurrentText(QString::fromStdString(*name));
    // QComboBox has no call to disable a single item, so this goes through its item model. If the
    // title is not in the list, findText gives -1, the model returns null for that row, and
    // nothing is changed.
    if (auto* items = qobject_cast<QStandardItemModel*>(showPopUp->model()))
        if (const std::optional<std::string> name =
                VLDAnnotation::annotationShowName(VLDAnnotation::kShowShadowOnly, true))
            if (QStandardItem* item = items->item(showPopUp->findText(QString::fromStdString(*name))))
                item->setEnabled(state.shadowOnlyEnabled);
    formatPopUp->setEnabled(state.formatEnabled);
    if (const std::optional<std::string> name = VLDAnnotation::annotationFormatName(state.format, true))
        formatPopUp->setCurrentText(QString::fromStdString(*name));
    for (const NumberRow& row : rows) {
        const VLDAnnotatePanelState::Field& value = state.*row.shown;
        row.field->setEnabled(value.enabled);
        row.field->setText(QString::fromStdString(value.text));
        row.field->setModified(false);
        row.slider->setEnabled(value.enabled);
        // The range must be set before the value, because QSlider clamps a value to its current
        // range. With an old range of 0 to 100 and a new one of 0 to 360, setting 270 first would
        // leave the slider at 100.
        row.slider->setRange(panelSliderPosition(value.low), panelSliderPosition(value.high));
        row.slider->setValue(panelSliderPosition(value.value));
    }
}
