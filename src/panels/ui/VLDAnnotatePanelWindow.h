#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDAnnotatePanel.h"

#include "platform/qt/ViewHost.h"

#include <array>
#include <functional>

class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFormLayout;
class QLineEdit;
class QMimeData;
class QSlider;

// The annotation text view in a panel window: it takes dropped rich text through the rich-text reader and
// dropped plain text as typed.
class VLDAnnoTextHost : public platform::qt::ViewHost {
public:
    VLDAnnoTextHost(VLDAnnoTextView& view, QWidget* parent);

    // Puts the drop's text into the view: RTF when it has some, else its plain text; false for neither.
    static bool dropMimeData(VLDAnnoTextView& view, const QMimeData& data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    VLDAnnoTextView& textView;
};

// The annotation panel's window: the text view, then the show and format pop-ups, then each number of the
// layout with its field and slider (position, angle, width, slide, shift, spacing).
class VLDAnnotatePanelWindow : public VLDPanelWindow {
public:
    enum Row { kPosition, kAngle, kWidth, kSlide, kShift, kSpacing, kRowCount };

    explicit VLDAnnotatePanelWindow(VLDAnnotatePanel& panel);

    VLDAnnoTextHost* textHost() const { return textViewHost; }
    QComboBox* showPopup() const { return showPopUp; }
    QComboBox* formatPopup() const { return formatPopUp; }
    QLineEdit* fieldAt(Row row) const { return rows[row].field; }
    QSlider* sliderAt(Row row) const { return rows[row].slider; }

protected:
    void showPanelState() override;
    QFormLayout* form() const { return formLayout; }

private:
    struct NumberRow {
        QLineEdit* field = nullptr;
        QSlider* slider = nullptr;
        VLDAnnotatePanelState::Field VLDAnnotatePanelState::*shown = nullptr;
    };

    VLDAnnotatePanel& panel;
    QFormLayout* formLayout;
    VLDAnnoTextHost* textViewHost;
    QComboBox* showPopUp;
    QComboBox* formatPopUp;
    std::array<NumberRow, kRowCount> rows;
};
