/*
 * Runs a window-modal dialog that edits a time format and applies it to time stamps. An edit goes
 * into the panel's VLDTimeFormat, and syncTimeFormatPanel() then writes the whole format back to
 * the controls and renews the example. The writing flag is on during that write, so the popups'
 * change signals do not edit the format again. Typed texts are read when editing finishes and once
 * more before an apply, after which the dialog closes.
 */
#include "app/ui/VLDTimeFormatSheet.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDTimeFormat.h"
#include "model/VLDGraphic.h"
#include "panels/VLDTimeFormatPanel.h"
#include "text/VLDTimeStamp.h"

#include "platform/Sound.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString timeFormatLocalized(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// A text the format does not have shows as an empty field; readTextFields() later hands the setter
// an empty string for it.
QString shown(const std::optional<std::string>& text) {
    return QString::fromStdString(text.value_or(std::string()));
}

// Tests the listed graphics themselves. An empty list gives false, which turns off the button that
// depends on it.
bool anyStamp(const std::vector<platform::Ref<VLDGraphic>>& graphics) {
    return std::any_of(graphics.begin(), graphics.end(), [](const platform::Ref<VLDGraphic>& graphic) {
        return dynamic_cast<const VLDTimeStamp*>(graphic.get()) != nullptr;
    });
}

} // namespace

// Owns the panel but just refers to the view, which has to outlive the dialog. The panel must have
// a format, as timeFormat() is dereferenced without a test. The date is taken once, so the example
// changes with the format and not with the clock. The controls start without a parent and get one
// when their layouts join the dialog's.
VLDTimeFormatSheet::VLDTimeFormatSheet(std::unique_ptr<VLDTimeFormatPanel> owned, VLDDocumentView& drawing,
                                       QWidget* parent, DefaultHook madeDefaultHook)
    : QDialog(parent), panel(std::move(owned)), view(drawing), madeDefault(std::move(madeDefaultHook)),
      callDate(platform::Date::now()), exampleText(new QLabel), prefixText(new QLineEdit),
      suffixText(new QLineEdit), timeSeparatorText(new QLineEdit),
      includeDateBox(new QCheckBox(timeFormatLocalized("Include Date"))),
      includeTimeBox(new QCheckBox(timeFormatLocalized("Include Time"))),
      timeAfterDateBox(new QCheckBox(timeFormatLocalized("Time After Date"))),
      includeTitleBox(new QCheckBox(timeFormatLocalized("Include Title"))),
      twelveHourButton(new QRadioButton(timeFormatLocalized("12 Hour"))),
      twentyFourHourButton(new QRadioButton(timeFormatLocalized("24 Hour"))),
      gmtBox(new QCheckBox(timeFormatLocalized("GMT Offset"))), selectedButton(new QPushButton(timeFormatLocalized("Selected"))),
      allButton(new QPushButton(timeFormatLocalized("All in Document"))),
      newButton(new QPushButton(timeFormatLocalized("New Time Stamps"))) {
    // The dialog deletes itself when it closes, so it has to be made with new and not be used
    // after accept() or reject().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(timeFormatLocalized("Time Format"));
    setObjectName(QStringLiteral("VLDTimeFormat"));

    auto* layout = new QVBoxLayout(this);
    exampleText->setAlignment(Qt::AlignCenter);
    layout->addWidget(exampleText);
    auto* fields = new QGridLayout;
    // Each field takes two grid columns, the include popup above the type popup and the separator
    // beside them: field 2 uses columns 4 and 5.
    for (int field = 0; field < 4; ++field) {
        auto* type = new QComboBox;
        for (const std::string& name : VLDTimeFormat::typeTimeFormats())
            type->addItem(QString::fromStdString(name));
        auto* include = new QComboBox;
        for (const std::string& name : VLDTimeFormat::includeTimeFormats())
            include->addItem(QString::fromStdString(name));
        auto* separator = new QLineEdit;
        separator->setMaximumWidth(48);
        typePopups[field] = type;
        includePopups[field] = include;
        separatorTexts[field] = separator;
        fields->addWidget(include, 0, field * 2);
        fields->addWidget(type, 1, field * 2);
        fields->addWidget(separator, 0, field * 2 + 1);
        // The outer call fixes which popup is meant and returns the slot. The field number is
        // copied, since the loop variable is gone when a popup changes.
        const auto chosen = [this, field](bool typeColumn) {
            return [this, field, typeColumn](int) {
                // currentIndexChanged is sent for changes made by the code too, so without this
                // test syncTimeFormatPanel() would edit the format it is showing.
                if (writing)
                    return;
                VLDTimeFormat& format = *panel->timeFormat();
                if (typeColumn)
                    format.setTypeTimeFormat(VLDTimeFormat::typeTimeFormatFromName(
                                                 typePopups[field]->currentText().toStdString(), true),
                                             field);
                else
                    format.setIncludeTimeFormat(VLDTimeFormat::includeTimeFormatFromName(
                                                    includePopups[field]->currentText().toStdString(), true),
                                                field);
                syncTimeFormatPanel();
            };
        };
        // Connected after the lists are filled, because the first item added already changes the
        // current index.
        connect(type, &QComboBox::currentIndexChanged, this, chosen(true));
        connect(include, &QComboBox::currentIndexChanged, this, chosen(false));
    }
    layout->addLayout(fields);

    auto* texts = new QFormLayout;
    texts->addRow(timeFormatLocalized("Prefix:"), prefixText);
    texts->addRow(timeFormatLocalized("Suffix:"), suffixText);
    texts->addRow(timeFormatLocalized("Time separator:"), timeSeparatorText);
    layout->addLayout(texts);
    for (QLineEdit* text : {prefixText, suffixText, timeSeparatorText})
        connect(text, &QLineEdit::editingFinished, this, [this] {
            // editingFinished comes on Return or loss of focus and not from setText(), so the sync
            // that follows starts no further round.
            readTextFields();
            syncTimeFormatPanel();
        });
    for (QLineEdit* text : separatorTexts)
        connect(text, &QLineEdit::editingFinished, this, [this] {
            readTextFields();
            syncTimeFormatPanel();
        });

    auto* switches = new QGridLayout;
    switches->addWidget(includeDateBox, 0, 0);
    switches->addWidget(includeTimeBox, 1, 0);
    switches->addWidget(timeAfterDateBox, 2, 0);
    switches->addWidget(includeTitleBox, 3, 0);
    switches->addWidget(twelveHourButton, 0, 1);
    switches->addWidget(twentyFourHourButton, 1, 1);
    switches->addWidget(gmtBox, 2, 1);
    layout->addLayout(switches);

    // Each switch changes the edited format; the boxes then show what the format kept.
    const auto edited = [this](auto change) {
        // The control's own state is not read. Qt has already flipped a box on the click; the
        // format is changed from its own value, and the sync makes the box agree.
        return [this, change] {
            if (writing)
                return;
            change(*panel->timeFormat());
            syncTimeFormatPanel();
        };
    };
    connect(includeDateBox, &QCheckBox::clicked, this, [this] { toggleIncluded(true); });
    connect(includeTimeBox, &QCheckBox::clicked, this, [this] { toggleIncluded(false); });
    connect(timeAfterDateBox, &QCheckBox::clicked, this,
            edited([](VLDTimeFormat& f) { f.setTimeAfterDate(!f.timeAfterDate()); }));
    connect(includeTitleBox, &QCheckBox::clicked, this,
            edited([](VLDTimeFormat& f) { f.setIncludeTitleTimeFormat(!f.includeTitleTimeFormat()); }));
    // The two clock buttons set a fixed value instead of flipping one, because clicking the button
    // already chosen sends clicked again.
    connect(twelveHourButton, &QRadioButton::clicked, this,
            edited([](VLDTimeFormat& f) { f.setTwelveHourClock(true); }));
    connect(twentyFourHourButton, &QRadioButton::clicked, this,
            edited([](VLDTimeFormat& f) { f.setTwelveHourClock(false); }));
    connect(gmtBox, &QCheckBox::clicked, this,
            edited([](VLDTimeFormat& f) { f.setGMTDelta(!f.GMTDelta()); }));

    auto* buttons = new QHBoxLayout;
    auto* defaults = new QPushButton(timeFormatLocalized("Defaults"));
    auto* cancel = new QPushButton(timeFormatLocalized("Cancel"));
    auto* help = new QPushButton(timeFormatLocalized("Help"));
    buttons->addWidget(help);
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(newButton);
    buttons->addWidget(allButton);
    buttons->addWidget(selectedButton);
    layout->addLayout(buttons);
    // Return finishes a typed text; it must not reset or apply the format by itself.
    for (QPushButton* button : {help, defaults, cancel, newButton, allButton, selectedButton})
        button->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [] { VLDTimeFormatPanel::helpTimeFormatButtonAction(); });
    // The dialog stays open with the reset format on show, which still has to be applied with one
    // of the three buttons.
    connect(defaults, &QPushButton::clicked, this, [this] {
        panel->factoryDefaultTimeFormatAction();
        syncTimeFormatPanel();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Text typed but not yet committed counts.
    const auto applying = [this](void (VLDTimeFormatPanel::*apply)(VLDDocumentView&) const) {
        // The texts are read before the apply so that it uses them, and accept() comes last
        // because it closes the dialog. get() is needed because unique_ptr has no operator for
        // member pointers.
        return [this, apply] {
            readTextFields();
            (panel.get()->*apply)(view);
            accept();
        };
    };
    connect(selectedButton, &QPushButton::clicked, this,
            applying(&VLDTimeFormatPanel::applyToSelectedGraphics));
    connect(allButton, &QPushButton::clicked, this, applying(&VLDTimeFormatPanel::applyToAllGraphics));
    connect(newButton, &QPushButton::clicked, this, [this] {
        readTextFields();
        // The hook may be empty. It gets the format with the typed texts already in it, before the
        // panel applies that format to new stamps.
        if (madeDefault)
            madeDefault(*panel->timeFormat());
        panel->applyToNewStamps(view);
        accept();
    });
    // Until this first sync the controls hold just their labels and list items, not the values of
    // the format.
    syncTimeFormatPanel();
}

VLDTimeFormatSheet::~VLDTimeFormatSheet() = default;

// Refuses to turn off the last of date and time. With date on and time off, a click on date finds
// on true and other false, so it beeps and the format stays as it was; the sync then ticks the box
// Qt had unticked. With both on, the same click turns date off.
void VLDTimeFormatSheet::toggleIncluded(bool date) {
    if (!writing) {
        VLDTimeFormat& format = *panel->timeFormat();
        const bool on = date ? format.includeDate() : format.includeTime();
        const bool other = date ? format.includeTime() : format.includeDate();
        if (on && !other)
            platform::Sound::beep();
        else if (date)
            format.setIncludeDate(!on);
        else
            format.setIncludeTime(!on);
    }
    syncTimeFormatPanel();
}

// Takes all seven texts, changed or not, so a text still being typed is not lost when an apply
// button is pressed.
void VLDTimeFormatSheet::readTextFields() {
    VLDTimeFormat& format = *panel->timeFormat();
    format.setPrefixTimeFormat(prefixText->text().toStdString());
    format.setSuffixTimeFormat(suffixText->text().toStdString());
    format.setSeperatorTime(timeSeparatorText->text().toStdString());
    for (int field = 0; field < 4; ++field)
        format.setSeperatorTimeFormat(separatorTexts[field]->text().toStdString(), field);
}

void VLDTimeFormatSheet::syncTimeFormatPanel() {
    writing = true;
    const VLDTimeFormat& format = *panel->timeFormat();
    exampleText->setText(QString::fromStdString(format.formatedTime(callDate)));
    // Worked out anew at each sync: the button is on just when a time stamp is among the selected
    // graphics.
    selectedButton->setEnabled(anyStamp(view.selectedGraphics()));
    const VLDDocument* document = view.document();
    // The null test comes first, so a view without a document turns the button off and its layers
    // are not asked for.
    allButton->setEnabled(document &&
                          anyStamp(document->layerGraphics().graphicsForAllLayersIncludeGuides(false)));
    includeDateBox->setChecked(format.includeDate());
    includeTimeBox->setChecked(format.includeTime());
    // Each box is enabled by the other's value. With time off, the date box is disabled and cannot
    // be turned off, so the user seldom meets the refusal in toggleIncluded().
    includeDateBox->setEnabled(format.includeTime());
    includeTimeBox->setEnabled(format.includeDate());
    timeAfterDateBox->setChecked(format.timeAfterDate());
    includeTitleBox->setChecked(format.includeTitleTimeFormat());
    prefixText->setText(shown(format.prefixTimeFormat()));
    suffixText->setText(shown(format.suffixTimeFormat()));
    timeSeparatorText->setText(shown(format.seperatorTime()));
    for (int field = 0; field < 4; ++field) {
        separatorTexts[field]->setText(shown(format.seperatorTimeFormatForField(field)));
        // A popup that cannot be edited picks the item with exactly this text and keeps its old
        // choice when there is none, so the name has to match one from typeTimeFormats().
        typePopups[field]->setCurrentText(
            shown(VLDTimeFormat::nameTypeTimeFormat(format.typeTimeFormatForField(field), true)));
        includePopups[field]->setCurrentText(
            shown(VLDTimeFormat::nameIncludeTimeFormat(format.includeTimeFormatForField(field), true)));
    }
    twelveHourButton->setChecked(format.twelveHourClock());
    // Qt does not let the checked button of an exclusive group be unchecked directly. Going from
    // 12 to 24 hours, the call before this one changes nothing, and this one checks 24 and so
    // clears 12.
    twentyFourHourButton->setChecked(!format.twelveHourClock());
    gmtBox->setChecked(format.GMTDelta());
    // Cleared after the last control is set. A return before this line would leave the popups and
    // switches without effect.
    writing = false;
}
