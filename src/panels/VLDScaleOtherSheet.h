#pragma once

#include "tools/VLDWindowController.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDScale;

// One number field of the scale design sheet: the value the calculator works with and the text shown.
struct VLDScaleDesignField {
    double value = 1;
    std::string text;
};

// What the scale design sheet shows.
struct VLDScaleOtherSheetState {
    // The ratio: the factor is the second number over the first.
    VLDScaleDesignField scale;
    VLDScaleDesignField scaleTo;
    std::vector<std::string> commonScaleTitles;
    std::string commonScaleTitle;
    std::vector<std::string> unitTitles;
    // The paper (print-and-display) side.
    std::int32_t paperUnits = 1;
    int paperPrecision = 3;
    VLDScaleDesignField paperMeasurement;
    VLDScaleDesignField paperWidth, paperHeight;
    VLDScaleDesignField requiredWidth, requiredHeight;
    // The project side.
    std::int32_t projectUnits = 1;
    int projectPrecision = 3;
    VLDScaleDesignField projectMeasurement;
    VLDScaleDesignField availableWidth, availableHeight;
    VLDScaleDesignField projectWidth, projectHeight;
    bool rescaleGraphics = false;
    // Apply is highlighted while the ratio differs from the drawing's scale.
    bool applyHighlighted = false;
};

// The scale design sheet of a drawing window: works out a drawing scale as a ratio, with a calculator
// that relates paper lengths to the project lengths they stand for, each side in units of its own. Only
// the ratio sets the factor; Apply hands it to the Scale panel as one undo step "Change Scale". Its fields
// persist between runs. Main thread only.
class VLDScaleOtherSheet : public VLDWindowController {
public:
    // A first ratio number or a length this small cannot be divided by.
    static constexpr double kSmallestEntry = 1e-15;
    // Factors closer than this are the same scale.
    static constexpr double kFactorTolerance = 1e-6;
    static constexpr int kHighestPrecision = 9;

    // The sheet of the drawing, made at the first request and filled from its active layer's scale.
    static VLDScaleOtherSheet& sheetForDocument(VLDDocument& document);

    VLDScaleOtherSheet();

    std::string panelName() const override { return "Scale Design"; }
    std::string_view controllerClassName() const override { return "VLDScaleOtherSheet"; }

    const VLDScaleOtherSheetState& sheetState() const { return state; }
    // Checks the apply highlight and shows the sheet on the drawing's window; false when no window can
    // show it.
    bool runScaleOther();
    bool isRunning() const { return running; }
    void syncScaleOther();
    // The first filling from the drawing's active-layer scale.
    void fillFromDocument();

    // The ratio fields.
    void scaleScaleDesignTextAction(double value);
    void scaletoDesignTextAction(double value);
    void commonScalesScaleDesignTextAction(std::string_view title);
    // The calculator.
    void measurementPrintAndDisplayScaleDesignTextAction(double value);
    void measurementProjectMeasurementScaleDesignTextAction(double value);
    void widthPrintAndDisplayScaleDesignTextAction(double value);
    void heightPrintAndDisplayScaleDesignTextAction(double value);
    void widthProjectMeasurementScaleDesignTextAction(double value);
    void heightProjectMeasurementScaleDesignTextAction(double value);
    void unitsPrintAndDisplayScaleDesignPopupAction(std::string_view title);
    void unitsProjectMeasurementScaleDesignPopupAction(std::string_view title);
    void precisionPrintAndDisplayAction(int precision);
    void precisionProjectMeasurementsAction(int precision);
    void rescaleGraphicsScaleDesignCheckboxAction(bool on) { state.rescaleGraphics = on; }

    void applyScaleDesignButtonAction();
    void cancelDesignButtonAction() { endSheet(); }

private:
    // The factor of the ratio, or nothing while the first number cannot be divided by.
    bool ratioUsable() const;
    double factor() const;
    double layerFactor() const;
    // Writes a factor into the two ratio fields: above 1 as 1 : f, below as 1/f : 1.
    void showFactor(double factor);
    void ratioChanged();
    // Project value of a paper length, and back.
    double projectFromPaper(double paper, double factor) const;
    double paperFromProject(double project, double factor) const;
    void showPaper(VLDScaleDesignField& field, double value) const;
    void showProject(VLDScaleDesignField& field, double value) const;
    void recomputeExtents(double factor);
    void changed();
    void endSheet();

    VLDScaleOtherSheetState state;
    bool running = false;
};
