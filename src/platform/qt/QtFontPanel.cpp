/*
 * Puts a Qt font dialog and a shadow box into one tool window and reports what the user changes in
 * them as fonts or effects. In the other direction, showFont and showEffects set the dialog and
 * the box while showing is true, so that the signals this causes are not taken for the user's
 * picks. Underline and strikeout are read back from the panel's own state whenever a font is
 * shown.
 */
#include "platform/qt/QtFontPanel.h"

#include "platform/FontPanelHooks.h"
#include "platform/LocalizedStrings.h"

#include <QCheckBox>
#include <QFont>
#include <QFontDialog>
#include <QVBoxLayout>
#include <QWidget>

namespace platform::qt {

Ref<const Font> fontFromQFont(const QFont& font) {
    // A QFont sized in pixels reports a point size of -1, so the default size stands in for it.
    // The lookup then goes from family with face to family alone to the default font.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : Font::kDefaultPointSize;
    const std::string family = font.family().toStdString();
    Ref<const Font> made;
    if (!font.styleName().isEmpty())
        made = Font::withFamilyAndFace(family, font.styleName().toStdString(), size);
    if (!made)
        made = Font::withFamily(family, size);
    return made ? made : Font::defaultFont(size);
}

QFont qFont(const Font& font) {
    QFont shown(QString::fromStdString(font.familyName()));
    shown.setStyleName(QString::fromStdString(font.faceName()));
    shown.setPointSizeF(font.pointSize());
    return shown;
}

// The frame is built first because it is the parent of the other three, which it deletes along
// with itself.
QtFontPanel::QtFontPanel()
    : frame(std::make_unique<QWidget>(nullptr, Qt::Tool)), fonts(new QFontDialog(frame.get())),
      shadow(new QCheckBox(QString::fromStdString(LocalizedStrings::localized("Shadow")), frame.get())),
      column(new QVBoxLayout(frame.get())) {
    frame->setWindowTitle(QString::fromStdString(LocalizedStrings::localized("Fonts")));
    // The dialog is a part of the panel's window, not a window of its own.
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    column->addWidget(fonts);
    column->addWidget(shadow);
    QObject::connect(shadow, &QCheckBox::toggled, [this](bool on) {
        if (!showing)
            userChangedEffect(FontPanelEffect::shadow, on);
    });
    QObject::connect(fonts, &QFontDialog::currentFontChanged, [this](const QFont& picked) {
        // One signal reports one change: with underline off in the panel, a picked font that has
        // it on sends just the underline effect, and its family and size are not looked at.
        if (showing)
            return;
        // The dialog reports its effect boxes as a new font: a switched box is an effect, not a font.
        if (picked.underline() != showsUnderline())
            userChangedEffect(FontPanelEffect::underline, picked.underline());
        else if (picked.strikeOut() != showsStrikethrough())
            userChangedEffect(FontPanelEffect::strikethrough, picked.strikeOut());
        else
            userPickedFont(fontFromQFont(picked));
    });
    // Escape ends the embedded dialog, which would leave the window empty: the panel closes instead, with
    // its dialog back in place for the next showing.
    QObject::connect(fonts, &QDialog::finished, [this] {
        fonts->show();
        frame->hide();
    });
    // Without this the dialog would open on a font of Qt's choosing instead of the panel's.
    showFont(*panelFont());
}

QtFontPanel::~QtFontPanel() = default;

void QtFontPanel::showAccessory(FontPanelAccessory* accessory, FontPanelAccessory* previous) {
    // Null or another kind of accessory fails the cast and is passed over. The old widget is
    // hidden, not deleted.
    if (auto* old = dynamic_cast<WidgetFontPanelAccessory*>(previous); old && old->widget())
        old->widget()->hide();
    if (auto* added = dynamic_cast<WidgetFontPanelAccessory*>(accessory); added && added->widget()) {
        column->addWidget(added->widget());
        added->widget()->show();
    }
}

void QtFontPanel::orderFront() {
    frame->show();
    frame->raise();
}

void QtFontPanel::close() {
    frame->hide();
}

bool QtFontPanel::isVisible() const {
    return frame->isVisible();
}

Point QtFontPanel::frameOrigin() const {
    const QPoint origin = frame->frameGeometry().topLeft();
    return {static_cast<double>(origin.x()), static_cast<double>(origin.y())};
}

void QtFontPanel::setFrameOrigin(Point origin) {
    frame->move(static_cast<int>(origin.x), static_cast<int>(origin.y));
}

void QtFontPanel::showFont(const Font& font) {
    showInDialog(qFont(font));
}

// The first two values are not needed here, since showInDialog asks the panel for underline and
// strikeout itself.
void QtFontPanel::showEffects(bool, bool, bool shadowed) {
    showInDialog(fonts->currentFont());
    showing = true;
    shadow->setChecked(shadowed);
    showing = false;
}

void QtFontPanel::showInDialog(QFont font) {
    // The dialog takes its effect boxes from the font it is given, so a font without these would
    // switch them off.
    font.setUnderline(showsUnderline());
    font.setStrikeOut(showsStrikethrough());
    showing = true;
    fonts->setCurrentFont(font);
    showing = false;
}

void installFontPanel() {
    struct QtFontPanels : FontPanelHooks {
        std::unique_ptr<FontPanel> makeFontPanel() override { return std::make_unique<QtFontPanel>(); }
    };
    // Static, so the installed pointer stays valid after this function returns.
    static QtFontPanels panels;
    installFontPanelHooks(&panels);
}

} // namespace platform::qt
