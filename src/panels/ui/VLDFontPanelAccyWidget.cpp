#include "panels/ui/VLDFontPanelAccyWidget.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDFontPanelAccy.h"

#include <QComboBox>
#include <QFormLayout>

VLDFontPanelAccyWidget::VLDFontPanelAccyWidget(VLDFontPanelAccy& owner)
    : accessory(owner), families(new QComboBox(this)) {
    families->setObjectName(QStringLiteral("recentFontsButton"));
    auto* form = new QFormLayout(this);
    form->addRow(QString::fromStdString(localizedAppString("Family:")), families);
    connect(families, &QComboBox::textActivated, this, [this](const QString& family) {
        if (!writing)
            accessory.recentFontButtonAction(family.toStdString());
    });
    accessory.setStateObserver([this] { showState(); });
    showState();
}

VLDFontPanelAccyWidget::~VLDFontPanelAccyWidget() {
    accessory.setStateObserver(nullptr);
}

void VLDFontPanelAccyWidget::showState() {
    const VLDFontPanelAccyState& state = accessory.panelState();
    writing = true;
    if (state.generation != shownGeneration) {
        shownGeneration = state.generation;
        families->clear();
        for (const std::string& family : state.families)
            families->addItem(QString::fromStdString(family));
    }
    families->setCurrentText(QString::fromStdString(state.selectedFamily));
    writing = false;
}
