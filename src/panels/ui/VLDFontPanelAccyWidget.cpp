/*
 * Lays out the controls of the font accessory and keeps them in step with the state it publishes.
 * User choices go straight to the accessory; nothing is stored here but the generation last shown
 * and a flag raised while the controls are being filled. The accessory answers through the state
 * observer, which runs showState to redraw from panelState. Because the observer captures the
 * widget, the accessory has to outlive it.
 */
#include "panels/ui/VLDFontPanelAccyWidget.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDFontPanelAccy.h"
#include "platform/qt/ColorBridge.h"
#include "text/VLDFontPopups.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QString appText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// The object name stays untranslated, so a lookup by name works in any language, while the title
// is localized.
QPushButton* accessoryButton(QWidget* parent, const char* name, std::string_view title) {
    auto* button = new QPushButton(appText(title), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

VLDFontPanelAccyWidget::VLDFontPanelAccyWidget(VLDFontPanelAccy& owner)
    : accessory(owner), families(new QComboBox(this)), multipleFonts(new QLabel(this)),
      colorWell(new QPushButton(this)) {
    families->setObjectName(QStringLiteral("recentFontsButton"));
    multipleFonts->setObjectName(QStringLiteral("multipleSelectedFontsTextField"));
    colorWell->setObjectName(QStringLiteral("fontTextColorWell"));
    colorWell->setFixedWidth(48);
    QPushButton* current = accessoryButton(this, "fontCurrentButton", "Current");
    QPushButton* reset = accessoryButton(this, "fontDefaultButton", "Default");
    QPushButton* makeDefault = accessoryButton(this, "setCurrentAsDefaultButton", "Set as Default");

    auto* form = new QFormLayout(this);
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(colorWell);
    styleRow->addWidget(current);
    styleRow->addWidget(reset);
    styleRow->addWidget(makeDefault);
    styleRow->addStretch();
    form->addRow(appText("Text Color:"), styleRow);
    auto* familyRow = new QHBoxLayout;
    familyRow->addWidget(families);
    familyRow->addWidget(multipleFonts, 1);
    form->addRow(appText("Family:"), familyRow);

    connect(families, &QComboBox::textActivated, this, [this](const QString& family) {
        const std::string chosen = family.toStdString();
        // The separator and the blank item stand for no family.
        if (!writing && chosen != kFontPlaceholderTitle && chosen != kFontBlankTitle)
            accessory.recentFontButtonAction(chosen);
    });
    connect(colorWell, &QPushButton::clicked, this, [this] {
        // Black stands in when the state has no colour, matching what showState paints on the
        // well.
        const VLDFontPanelAccyState& state = accessory.panelState();
        const QColor shown = state.wellColor ? platform::qt::qColor(*state.wellColor) : QColor(Qt::black);
        const QColor chosen = QColorDialog::getColor(shown, this, appText("Text Color"));
        // A cancelled dialog returns an invalid colour, and the text colour then stays as it was.
        if (chosen.isValid())
            accessory.fontTextColorAction(platform::qt::colorFromQColor(chosen));
    });
    connect(current, &QPushButton::clicked, this, [this] { accessory.fontCurrentAction(); });
    connect(reset, &QPushButton::clicked, this, [this] { accessory.fontDefaultAction(); });
    connect(makeDefault, &QPushButton::clicked, this, [this] { accessory.setCurrentAsDefaultAction(); });
    // Registered last, since showState touches controls that must already exist; the direct call
    // then fills them without waiting for a change.
    accessory.setStateObserver([this] { showState(); });
    showState();
}

VLDFontPanelAccyWidget::~VLDFontPanelAccyWidget() {
    // Without this, the next state change would call showState on a destroyed widget.
    accessory.setStateObserver(nullptr);
}

void VLDFontPanelAccyWidget::showState() {
    const VLDFontPanelAccyState& state = accessory.panelState();
    writing = true;
    // The family list is rebuilt only when its generation differs from the one shown. The count
    // starts at 0, so the first list needs another number to be loaded.
    if (state.generation != shownGeneration) {
        shownGeneration = state.generation;
        families->clear();
        for (const std::string& family : state.families)
            families->addItem(QString::fromStdString(family));
    }
    // Has to follow the rebuild, because a name that is not in the list leaves the current item
    // unchanged.
    families->setCurrentText(QString::fromStdString(state.selectedFamily));
    multipleFonts->setText(QString::fromStdString(state.multipleFamilies));
    colorWell->setEnabled(state.colorWellEnabled);
    const QColor shown = state.wellColor ? platform::qt::qColor(*state.wellColor) : QColor(Qt::black);
    // name() gives the #rrggbb form, so black becomes #000000 and any transparency is not shown.
    colorWell->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(shown.name()));
    colorWell->setToolTip(QString::fromStdString(state.wellToolTip));
    writing = false;
}
