#pragma once

#include "tools/VLDWindowController.h"

#include "platform/AffineTransform.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class VLDPanel;

// What the transform sheet's controls show after a sync: per row a slider (value and range) and the
// field's text, and whether the row can be edited.
struct VLDTransformPanelState {
    struct Row {
        double value = 0;
        double min = 0;
        double max = 0;
        bool enabled = true;
        std::string text;
    };
    // The rows in sheet order.
    enum RowIndex : int { kAlong, kOffset, kRotation, kSize, kM11, kM12, kM21, kM22, kRowCount };
    std::array<Row, kRowCount> rows;
    // The title the sheet shows; empty keeps the layout's.
    std::string title;
    // The size field's format: "#0.00" for sizes above 2, else "#0.000".
    std::string sizeFormat = "#0.000";
};

// The sheet that edits one affine transform for a host panel: the transform of a custom arrow shape or
// the step from one repetition to the next of an along shape. It shows the transform as translation,
// rotation, size and the four matrix entries; each edit makes a new transform, hands it to the host at
// once (the host puts it on its target, with undo) and names the undo step. Cancel hands back the
// transform the sheet opened with. The host keeps one sheet for its life. Main thread only.
class VLDTransformPanel : public VLDWindowController {
public:
    VLDTransformPanel() = default;
    ~VLDTransformPanel() override;

    std::string_view controllerClassName() const override { return "VLDTransformPanel"; }

    VLDPanel* hostPanel() const { return host; }
    void setHostPanel(VLDPanel* panel) { host = panel; }
    const platform::AffineTransformStruct& transformTransform() const { return current; }
    void setTransformTransform(const platform::AffineTransformStruct& transform) { current = transform; }
    // Close ranges around the values (the sequence transform) or wide ones.
    bool fineSliderLimits() const { return fine; }
    void setFineSliderLimits(bool on) { fine = on; }
    bool enableAlong() const { return along; }
    void setEnableAlong(bool on) { along = on; }
    // The title to show; empty keeps the layout's.
    void setTitleTransformPanel(std::string_view title) { heldTitle = title; }

    // The size a transform's two axis scales stand for: their mean when they agree in kind, else the one of
    // larger magnitude (b on a tie).
    static double definedScale(double xScale, double yScale);
    // The lengths of the mapped unit axes and the direction of the mapped x axis in degrees.
    struct Decomposition {
        double xScale = 1;
        double yScale = 1;
        double angleDegrees = 0;
    };
    static Decomposition decompose(const platform::AffineTransformStruct& transform);

    void setSliderLimits();
    void setSliderLimitsFine();
    void setSliderLimitsGross();
    void syncTransformPanel();
    const VLDTransformPanelState& panelState() const { return state; }

    // The edits: lengths in the host's units, angles in its angle format, sizes and m11/m22 in percent.
    // A value that is not a finite number changes nothing; a transform that cannot be inverted is refused.
    void alongTransformAction(double value);
    void offTransformAction(double value);
    void rotateTransformAction(double value);
    void scaleTransformAction(double value);
    void m11TransformAction(double value);
    void m12TransformAction(double value);
    void m21TransformAction(double value);
    void m22TransformAction(double value);
    void flipTransformAction();
    void rescaleSlidersTransformAction();
    void clearTransformAction();

    // Opens the sheet on the host's window with the current transform kept for Cancel.
    void runTransformPanel();
    bool isSheetOpen() const { return open; }
    void doneTransformPanelAction();
    void cancelTransformPanelAction();

protected:
    void windowDidLoad() override;

private:
    // Hands the changed copy to the host, names the step, keeps it and syncs; false when refused.
    bool applyEdit(const platform::AffineTransformStruct& changed, std::string_view undoName);
    void endSheet();
    // The shear rows' limits, the same in both kinds of limits.
    void setShearLimits();
    double toTargetUnits(double points) const;
    double fromTargetUnits(double value) const;
    double scaledAngle(double degrees) const;
    double degreesFromScaled(double value) const;

    VLDPanel* host = nullptr;
    platform::AffineTransformStruct current;
    std::optional<platform::AffineTransformStruct> heldForCancel;
    bool fine = false;
    bool along = false;
    bool open = false;
    std::string heldTitle;
    VLDTransformPanelState state;
};
