#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDMiniRows.h"

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

// The window of a compact panel form that shows one control per row: a widget of the row's kind and the
// row's label, each put where the panel lays the row's places out. The forms' windows connect the
// widgets and show their panel's state. Rows are shown, hidden and moved through the window shade's
// menu.
class VLDMiniRowsWindow : public VLDPanelWindow {
public:
    VLDMiniRowsWindow(VLDPanel& panel, const VLDMiniRows& rows);

    // The row's widget by its tag; null for a tag of another kind or none.
    QCheckBox* checkboxRow(std::int32_t tag) const;
    QComboBox* popUpRow(std::int32_t tag) const;
    QLineEdit* textRow(std::int32_t tag) const;
    QSlider* sliderRow(std::int32_t tag) const;

    void setFrame(const platform::Rect& frame, bool display) override;
    QSize sizeHint() const override;

protected:
    // Puts each widget where its place is; called after every refresh.
    void placeRows();

private:
    QWidget* rowWidget(std::int32_t tag) const;

    const VLDMiniRows& rows;
    VLDPanel& owner;
    std::vector<QWidget*> widgets;
    std::vector<QLabel*> labels;
};
