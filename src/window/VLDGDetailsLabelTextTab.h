#pragma once

#include "window/VLDLayersDrawer.h"

#include "platform/Controls.h"
#include "platform/Object.h"

#include <cstdint>
#include <string>
#include <string_view>

class VLDGDetailsDrawer;
class VLDLabelSequence;
class VLDLabelText;
struct VLDFieldEntry;
namespace platform {
class AttributedString;
}

// The "LabelText" tab of a label text: the numbering series (interval, first value, step, precision,
// notation and printf format), the labels' slant, and the placement (start, line length and direction,
// prefix and suffix). Each typed value is one undo step replayed with the old value; series changes
// rewrite the label's control string. A printf format is taken only as one floating conversion: anything
// else is refused and the field shows the error while the last good format stays. Main thread only.
class VLDGDetailsLabelTextTab {
public:
    // The most decimals a label shows.
    static constexpr std::int64_t kLargestPrecision = 14;
    // Changes of the line's length or interval within this do nothing.
    static constexpr double kLengthChangeLimit = 0.001;
    // First values within this of the current one do nothing.
    static constexpr double kFirstValueChangeLimit = 0.0001;

    explicit VLDGDetailsLabelTextTab(VLDGDetailsDrawer& drawer);

    void loadDetailsWithLabelText(VLDLabelText& label);
    // Whether a printf format is one floating conversion with bounded width and precision.
    static bool acceptsPrintfFormat(std::string_view format);

    // ---- The controls as the face shows them
    const platform::TextField& lbTxtIntervalTextField() const { return *interval; }
    const platform::TextField& lbTxtFirstTextField() const { return *first; }
    const platform::TextField& lbTxtStepTextField() const { return *step; }
    const platform::TextField& lbTxtPrecisionTextField() const { return *precision; }
    const VLDDrawerControl& lbTxtPrecisionStepper() const { return precisionStepper; }
    double lbTxtPrecisionStepperMaximum() const { return precisionStepperMaximum; }
    platform::PopUpButton& lbTxtNotationFormPopupButton() const { return *notation; }
    const platform::TextField& lbTxtFormatStringTextField() const { return *format; }
    bool formatFieldEnabled() const { return formatEnabled; }
    // The last typed format was refused.
    bool formatRefused() const { return refused; }
    const platform::TextField& lbTxtSlantTextField() const { return *slant; }
    // Kerning a label's run takes more than one character.
    bool kernEnabled() const { return kernOn; }
    const platform::TextField& lbTxtXTextField() const { return *x; }
    const platform::TextField& lbTxtYTextField() const { return *y; }
    const platform::TextField& lbTxtLengthTextField() const { return *length; }
    const platform::TextField& lbTxtAngleTextField() const { return *angle; }
    const std::string& prefixText() const { return prefix; }
    const std::string& suffixText() const { return suffix; }

    // ---- Actions on the focus label text
    void lblTxtXTextFieldAction(const VLDFieldEntry& entry);
    void lblTxtYTextFieldAction(const VLDFieldEntry& entry);
    void lblTxtLengthTextFieldAction(const VLDFieldEntry& entry);
    void lblTxtAngleTextFieldAction(const VLDFieldEntry& entry);
    void lblTxtIntervalTextFieldAction(const VLDFieldEntry& entry);
    void lblTxtSlantTextFieldAction(const VLDFieldEntry& entry);
    void lblTxtFirstTextFieldAction(const std::string& entry);
    void lblTxtStepTextFieldAction(const std::string& entry);
    void lblTxtPrecisionTextFieldAction(std::int64_t value);
    // Plain text from the field takes the labels' attributes.
    void lblTxtPrefixTextFieldAction(const std::string& text);
    void lblTxtsuffixTextFieldAction(const std::string& text);
    void setLblTxtPrefixWithAttributedString(const platform::Ref<const platform::AttributedString>& prefix);
    void setLblTxtSuffixWithAttributedString(const platform::Ref<const platform::AttributedString>& suffix);
    void notationActionWithString(const std::string& name);
    void printfActionWithString(const std::string& format);

private:
    VLDLabelText* focusLabel() const;
    void startAction(const VLDFieldEntry& entry, bool across);
    void lengthAction(const VLDFieldEntry& entry, bool interval);
    void angleAction(const VLDFieldEntry& entry, bool slant);
    void seriesValueAction(double value, bool isStep);
    void registerUndo(std::function<void()> undo, std::string_view name) const;
    // The sequence changed: the label's own text follows, and the drawer shows it.
    void finishSequenceChange(VLDLabelText& label);
    void finish(VLDLabelText& label);
    void loadSeries(VLDLabelText& label);
    void loadPlacement(VLDLabelText& label);

    VLDGDetailsDrawer& drawer;
    platform::Ref<platform::TextField> interval = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> first = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> step = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> precision = platform::make<platform::TextField>();
    VLDDrawerControl precisionStepper;
    double precisionStepperMaximum = 1;
    platform::Ref<platform::PopUpButton> notation = platform::make<platform::PopUpButton>();
    platform::Ref<platform::TextField> format = platform::make<platform::TextField>();
    bool formatEnabled = false;
    bool refused = false;
    platform::Ref<platform::TextField> slant = platform::make<platform::TextField>();
    bool kernOn = false;
    platform::Ref<platform::TextField> x = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> y = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> length = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> angle = platform::make<platform::TextField>();
    std::string prefix;
    std::string suffix;
};
