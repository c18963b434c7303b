#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class VLDPanel;

// The chosen form of each of the twelve attribute panels that exist as a full and a compact mini panel,
// and the shared controller of the chosen form. Asking never makes the other form's controller, never
// changes the form and never shows a window. Main thread only.
class VLDPanelForms {
public:
    enum FormPanel : int {
        kArrows,
        kWalls,
        kTransfer,
        kDashes,
        kCrossOver,
        kShadow,
        kStyle,
        kFreeTransform,
        kTab,
        kParagraph,
        kGradientFill,
        kGridRef,
        kFormPanelCount
    };

    // Every form full, except the crossover and align-to-grid panels, which have none until the panel
    // states are restored.
    VLDPanelForms();

    std::int32_t form(FormPanel panel) const { return forms[panel]; }
    void setForm(FormPanel panel, std::int32_t value) { forms[panel] = value; }
    // The panel whose stored form key is key ("arrowPanelForm" …); kFormPanelCount for another key.
    static FormPanel formPanelWithKey(std::string_view key);

    // The shared controller of the chosen form: the full panel for 9798, the mini panel for 9799, nothing
    // for any other value.
    VLDPanel* controller(FormPanel panel) const;
    // The controller of a form, whatever is chosen; null for a code that names no form.
    static VLDPanel* controllerOfForm(FormPanel panel, std::int32_t form);

    VLDPanel* arrowPanelController() const { return controller(kArrows); }
    VLDPanel* wallsPanelController() const { return controller(kWalls); }
    VLDPanel* transferPanelController() const { return controller(kTransfer); }
    VLDPanel* dashesPanelController() const { return controller(kDashes); }
    VLDPanel* crossOverPanelController() const { return controller(kCrossOver); }
    VLDPanel* shadowPanelController() const { return controller(kShadow); }
    VLDPanel* stylePanelController() const { return controller(kStyle); }
    VLDPanel* freeTransformPanelController() const { return controller(kFreeTransform); }
    VLDPanel* tabPanelController() const { return controller(kTab); }
    VLDPanel* paragraphPanelController() const { return controller(kParagraph); }
    VLDPanel* gradientFillPanelController() const { return controller(kGradientFill); }
    VLDPanel* gridRefPanelController() const { return controller(kGridRef); }

private:
    std::array<std::int32_t, kFormPanelCount> forms;
};
