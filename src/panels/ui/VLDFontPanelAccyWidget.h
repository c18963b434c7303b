#pragma once

#include <QWidget>

#include <cstdint>

class QComboBox;
class VLDFontPanelAccy;

// The font panel accessory's controls: the pop-up of font families, its choice sent to the accessory.
// The font panel's window owns the widget.
class VLDFontPanelAccyWidget : public QWidget {
public:
    explicit VLDFontPanelAccyWidget(VLDFontPanelAccy& accessory);
    ~VLDFontPanelAccyWidget() override;

    QComboBox* recentFontsButton() const { return families; }

private:
    void showState();

    VLDFontPanelAccy& accessory;
    QComboBox* families;
    std::uint64_t shownGeneration = 0;
    bool writing = false;
};
