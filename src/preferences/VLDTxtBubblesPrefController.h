#pragma once

#include "attributes/VLDDashPattern.h"
#include "foundation/VLDFineScale.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDArchiveStore;
class VLDOvalTextBubble;
class VLDPreferencesPanel;
namespace platform {
class Color;
class TextAttributes;
} // namespace platform

// The defaults of new text bubbles and the sheet that edits them: the factory bubble, the one the user
// keeps in the application states, and a sample oval bubble that the sheet's controls change. Edits touch
// only the sample; OK stores it when a control changed it, Cancel puts back the default held when the
// sheet opened. Main thread only.
class VLDTxtBubblesPrefController {
public:
    // The application-state key of the user's default bubble, and the key that marks a default the user
    // made.
    static constexpr std::string_view kDefaultsStateKey = "TxtBubblesDefaults.Tobrenn";
    static constexpr std::string_view kUserModifiedKey = "UseModifiedTxtBubble.tobrenn";
    static constexpr std::string_view kHelpAnchor = "textBubbleDefaultsVelonmarA";

    // Tags of the line-weight pop-up: weight i is kFirstWeightTag + i.
    static constexpr std::int64_t kOtherWeightTag = 1145;
    static constexpr std::int64_t kPointsTag = 1146;
    static constexpr std::int64_t kInchesTag = 1147;
    static constexpr std::int64_t kMillimetresTag = 1148;
    static constexpr std::int64_t kFirstWeightTag = 1149;
    // Tags of the dash pop-up: named pattern i is kFirstNamedDashTag + i.
    static constexpr std::int64_t kSolidTag = 998;
    static constexpr std::int64_t kDashTag = 999;
    static constexpr std::int64_t kFirstNamedDashTag = 1000;
    // Tags of the style commands.
    static constexpr std::int64_t kRegularTag = 6750;
    static constexpr std::int64_t kBoldTag = 6745;
    static constexpr std::int64_t kItalicTag = 6746;
    static constexpr std::int64_t kUnderlineTag = 6747;
    static constexpr std::int64_t kBiggerTag = 6748;
    static constexpr std::int64_t kSmallerTag = 6749;
    static constexpr std::int64_t kKerningTag = 6742;
    static constexpr std::int64_t kLoosenTag = 6751;
    static constexpr std::int64_t kTightenTag = 6752;
    static constexpr std::int64_t kKernOffTag = 6743;
    static constexpr std::int64_t kKernDefaultTag = 6744;
    static constexpr std::int64_t kCopyFontTag = 6753;
    static constexpr std::int64_t kPasteFontTag = 6754;
    // The kerning step of loosen and tighten.
    static constexpr double kKernStep = 0.125;
    // Line widths within this of a weight's title mark that weight.
    static constexpr double kWeightMatchTolerance = 0.003;
    // Stored bubbles are held to these on reading: no line is wider, no corner rounder.
    static constexpr double kMaxLineWidth = 1000;
    static constexpr double kMaxCornerRadius = 1000;

    // One item of a pop-up as the sheet shows it.
    struct MenuItem {
        std::string title;
        std::int64_t tag = 0;
        bool on = false;
        bool separator = false;
        // Items of a submenu (the kerning commands).
        std::vector<MenuItem> submenu;
        // The dash pop-up's pictures: a line of pictureWidth points stroked 1 wide with round caps, dashed
        // with these lengths (none: solid); no picture when pictureWidth is 0.
        std::vector<double> pictureDash;
        double pictureWidth = 0;
    };
    struct PopUp {
        std::vector<MenuItem> items;
        // The tag of the selected item; 0 for none.
        std::int64_t selectedTag = 0;
        std::string selectedTitle;
    };
    // What the controls show, made by the syncs.
    struct SheetState {
        PopUp lineWeights;
        PopUp dashes;
        PopUp families;
        PopUp sizes;
        PopUp styles;
        bool fillChecked = false;
        bool lineChecked = false;
        bool fillCheckEnabled = true;
        bool lineCheckEnabled = true;
        bool fillWellEnabled = true;
        bool lineWellEnabled = true;
        bool textWellEnabled = false;
        platform::Ref<const platform::Color> fillColor;
        platform::Ref<const platform::Color> lineColor;
        platform::Ref<const platform::Color> textColor;
        std::string fillToolTip;
        std::string lineToolTip;
        std::string textToolTip;
    };

    // What the sheet needs of the panels above it, installed by the application: the colour and style
    // panel's units and the dashes panel's named patterns. Without them the units are points and there
    // are no named patterns.
    class SourceHooks {
    public:
        virtual platform::Ref<VLDFineScale> styleFineScale() = 0;
        virtual std::vector<platform::Ref<const VLDDashPattern>> namedDashes() = 0;

    protected:
        ~SourceHooks() = default;
    };
    // The window layer's part: showing and ending the sheet, redrawing the preview. Without it the sheet
    // runs unseen.
    class SheetHooks {
    public:
        virtual void beginSheet() = 0;
        virtual void endSheet() = 0;
        // The preview is to be drawn again.
        virtual void previewChanged() = 0;

    protected:
        ~SheetHooks() = default;
    };

    VLDTxtBubblesPrefController();
    ~VLDTxtBubblesPrefController();
    VLDTxtBubblesPrefController(const VLDTxtBubblesPrefController&) = delete;
    VLDTxtBubblesPrefController& operator=(const VLDTxtBubblesPrefController&) = delete;

    // The hooks outlive this controller, or are replaced first.
    void setSourceHooks(SourceHooks* hooks) { sources = hooks; }
    void setSheetHooks(SheetHooks* hooks) { sheet = hooks; }
    void setHostPrefPanel(VLDPreferencesPanel* host) { hostPanel = host; }
    VLDPreferencesPanel* hostPrefPanel() const { return hostPanel; }
    const platform::Ref<VLDFineScale>& fineScaleForLineWeight() const { return weightScale; }
    void setFineScaleForLineWeight(platform::Ref<VLDFineScale> scale);
    const platform::Ref<VLDOvalTextBubble>& txtBubbleWithCurrentDefaultProperties() const { return sample; }
    void setTxtBubbleWithCurrentDefaultProperties(platform::Ref<VLDOvalTextBubble> bubble);
    const platform::PlistValue& holdOriginalForCancelDict() const { return heldForCancel; }
    void setHoldOriginalForCancelDict(platform::PlistValue held) { heldForCancel = std::move(held); }
    bool changesMade() const { return changed; }
    const SheetState& sheetState() const { return state; }

    // ---- Menus and syncs
    void buidTextMenusTxtBubble();
    void buildDashActionMenu();
    void buildLineWeightActionMenu();
    void syncLineWeightTxtBubbles();
    void syncDashesTxtBubble();
    void syncFillAndStrokeCheckBoxes();
    void syncTxtBubblesSheet();
    // The sample's box in the preview's flipped coordinates.
    static platform::Rect txtBubbleViewTargetRect() { return platform::makeRect(58, 32, 105, 54); }
    void loadTxtBubbles();
    // A graphic dropped on the preview: its dictionary and the archive store that came with it.
    void loadDefaultTextBubbleWithProperties(const platform::PlistValue& properties, VLDArchiveStore* store);

    // ---- Text commands
    void boldTextFontTBC();
    void italicTextFontTBC();
    void underlineTextFontTBC();
    void regularTextFontTBC();
    void biggerTextFontTBC();
    void smallerTextFontTBC();
    void deltaKernTextFontTAV(double delta);
    void kernLoosenTextFontTBC() { deltaKernTextFontTAV(kKernStep); }
    void kernTightenTextFontTBC() { deltaKernTextFontTAV(-kKernStep); }
    void kernOffTextFontTBC();
    void kernDefaultTextFontTBC();
    void copeeFontTextFontAction();
    void pasteFontTextFontAction();
    // The style pop-up's item with that tag.
    void styleCommandAction(std::int64_t tag);
    void fontTxtBubblesAction(std::string_view family);
    // The size title's integer value.
    void fontSizeTxtBubblesAction(std::string_view title);
    void txtColorTxtBubblesAction(const platform::Color& color);

    // ---- Line and fill
    // A weight item by its title, read in the unit holder's unit.
    void lineWeightAction(std::string_view title);
    void nothingLineWeightAction() {}
    void inchesLineWeightAction();
    void mmLineWeightAction();
    void pointsLineWeightAction();
    // The line-weight pop-up's item with that tag.
    void lineWeightMenuAction(std::int64_t tag);
    void strokeChkBoxTxtBubblesAction(bool on);
    void fillChkBoxTxtBubblesAction(bool on);
    void solidStrokeAction();
    void dashStrokeAction();
    void namedDashStrokeAction(std::string_view title);
    // The dash pop-up's item with that tag.
    void dashMenuAction(std::int64_t tag);
    void fillColorTxtBubblesAction(const platform::Color& color);
    void strokeColorTxtBubblesAction(const platform::Color& color);

    // ---- Opening and closing
    void restoreFactoryTxtBubblesButtonAction();
    void okTxtBubblesAction();
    void cancelTxtBubblesAction();
    static void helpTxtBubblesAction();
    void runTxtBubblesSheet();

    static bool userModifiedTextBubblesProperties(const platform::PlistValue& properties);
    // The property list of a factory bubble: "Enter Text" in the text style for new text, left aligned
    // with one left tab at 36; a light green fill, a black line 2 wide with round caps and joins drawn in
    // front; the tip on the bottom edge, 0.3 across, 25 degrees off the normal.
    static platform::PlistValue factoryTxtBubblesProperties();
    // A stored bubble as bubbles may read it: null for anything but a dictionary; fields of the wrong
    // type dropped, so that they read as missing; the line width and the corner radius held to their
    // limits.
    static platform::PlistValue sanitizedTxtBubbleProperties(const platform::PlistValue& stored);
    // The line-weight titles for a unit index: inches, millimetres, or points for any other.
    static const std::vector<std::string>& lineWeightTitlesForUnits(std::int32_t unitsIndex);

private:
    // A change to the sample: marks it, rebuilds the text menus when asked, syncs.
    void changedSample(bool rebuildTextMenus);
    // The first-run commands: the whole text set again with the first character's attributes, changed.
    void changeFirstRunAttributes(const std::function<void(platform::TextAttributes&)>& change);
    void placeSample();
    void setLineWeightUnits(std::int32_t unitsIndex);
    std::int32_t weightUnits() const;
    double weightTitleInPoints(std::string_view title) const;
    void setDash(bool on, const VLDDashPattern* named);

    SourceHooks* sources = nullptr;
    SheetHooks* sheet = nullptr;
    VLDPreferencesPanel* hostPanel = nullptr;
    platform::Ref<VLDOvalTextBubble> sample;
    platform::PlistValue heldForCancel;
    platform::Ref<VLDFineScale> weightScale;
    bool changed = false;
    SheetState state;
};

// The property list new bubbles load: the kept list when there is one; else the user's default bubble
// from the application states, which is then kept; else the factory one, kept without being stored.
platform::PlistValue getDefaultTxtBubbleProperties();
// The kept list, null when none is kept; setting null forgets it, so that the next request reads the
// application states again.
platform::PlistValue txtBubblesDefaultProperties();
void setTxtBubblesDefaultProperties(platform::PlistValue properties);
void clearDefaultTxtBubbleProperties();
