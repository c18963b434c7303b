#pragma once

#include "panels/VLDPanel.h"

#include <string>
#include <string_view>

// The attribute panels with two forms whose own subsystems are not built yet: each form is a shared
// controller with its name and form, so that the forms, the panel states and the layouts can name it,
// but no window factory knows it, so it never loads a window and never shows. Main thread only.
template <std::int32_t Form> class VLDUnbuiltFormPanel : public VLDPanel {
public:
    std::int32_t panelForm() const override { return Form; }
};

// The compact align-to-grid panel; the full one is built (VLDGridRefPanel).
class VLDGridRefMini : public VLDUnbuiltFormPanel<VLDPanel::kPanelFormMini> {
public:
    static VLDGridRefMini& sharedPanelController();
    std::string panelName() const override { return "Align to Grid"; }
    std::string_view controllerClassName() const override { return "VLDGridRefMini"; }
};
