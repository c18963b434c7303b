#pragma once

#include "panels/VLDValuePanel.h"

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDGraphicStyle;
class VLDMutableGraphicStyle;
class VLDMutablePattern;
class VLDPattern;
namespace platform {
class Color;
class ColorList;
class Menu;
} // namespace platform

// What the colour and style panel's controls show after a refresh: lengths in the panel's units, codes
// by their localised names.
struct VLDStylePanelState {
    bool fillEnabled = false;
    bool fill = false;
    bool fillColorEnabled = false;
    platform::Ref<const platform::Color> fillColor;
    bool line = false;
    bool lineColorEnabled = false;
    platform::Ref<const platform::Color> lineColor;
    bool lineWidthEnabled = false;
    double lineWidth = 0;
    // The line width slider's ends.
    double lineWidthMin = 0;
    double lineWidthMax = 0;
    bool miterLimitEnabled = false;
    double miterLimit = 0;
    // Join, cap and stroke position follow the line; the winding rule follows the fill.
    bool lineStylesEnabled = false;
    std::string join, cap, position;
    bool windingEnabled = false;
    std::string winding;
    // The image pattern of the lead graphic (or of new graphics): whether it can be set, whether it
    // fills, the list and key it came from, whether it has see-through pixels, its size in pixels.
    bool patternEnabled = false;
    bool patternOn = false;
    std::string patternList;
    std::string patternKey;
    bool patternTransparent = false;
    std::int64_t patternWidth = 0;
    std::int64_t patternHeight = 0;
    std::string unitName;
    int precision = 2;
};

// The colour and style panel: edits the line and fill style of the graphics that take a style, or, when
// none is selected, the style new graphics receive; the rest of the program changes style values of the
// selection with undo through it. It also offers the colour lists (built-in palettes and the user's
// lists) as menus of fill and line colours, saves the colours in use as a user list, and puts image
// patterns taken from the pattern lists on the graphics that take one. Main thread only.
class VLDStylePanel : public VLDValuePanel {
public:
    static constexpr std::string_view kPanelName = "Color & Style";
    static constexpr std::int64_t kPanelMenuItemTag = 9602000;
    static constexpr std::string_view kPropertyDragType = "com.tobrenn.dragndrop.graphicstyle";
    // The line width slider's ends, in points; typed widths are not bounded.
    static constexpr double kLineWidthSliderMinPoints = 0.25;
    static constexpr double kLineWidthSliderMaxPoints = 25;
    // Typed miter limits are held within these; the slider stops at 25.
    static constexpr double kMinMiterLimit = 1;
    static constexpr double kMaxMiterLimit = 30;
    static constexpr double kMiterLimitSliderMax = 25;
    static constexpr double kFatterFactor = 1.3;
    static constexpr double kThinnerFactor = 0.7;

    using StyleChange = std::function<void(VLDMutableGraphicStyle&)>;

    static VLDStylePanel& sharedPanelController();
    static bool sharedPanelVisible();
    // The form the application last recorded as in use: the mini form's controller or the full form's.
    static VLDStylePanel& formController();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDStylePanel"; }
    std::string_view headerHelpAnchor() const override { return "stylePanelVelonmarA"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    bool panelAccepts(const VLDGraphic& graphic) const override;

    platform::Ref<const VLDGraphicStyle> defaultPanelTarget() const;
    void loadDefaultPanelTarget(const platform::Ref<const VLDGraphicStyle>& style);
    // The style shown.
    platform::Ref<const VLDGraphicStyle> stylePanelTarget() const;

    // Changes one value of the style of every graphic the panel acts on (the members of groups in their
    // place), graphics that shared a style sharing the new one, with undo; with none, changes the default
    // for new graphics with undo on the panel's undo manager. Names no undo step.
    void applyGraphicStyleParameter(const StyleChange& change);
    // Gives this very style to every graphic the panel acts on with undo, else makes it the default for
    // new graphics; null does nothing.
    void applyGraphicStyle(const platform::Ref<const VLDGraphicStyle>& style);

    void setFill(bool on);
    void setLine(bool on);
    // Switches the fill (line) on and sets its colour, as one step; null does nothing.
    void setFillColor(const platform::Ref<const platform::Color>& color);
    void setLineColor(const platform::Ref<const platform::Color>& color);
    // A colour picked in the panel's wells. With several graphics (or one plain group of several), a
    // change of one component of the lead's colour changes only that component in each graphic unless
    // Command is held; otherwise the whole colour is given. Ignored while the panel writes its controls.
    void fillColorWellAction(const platform::Ref<const platform::Color>& color,
                             platform::ModifierFlags flags);
    void lineColorWellAction(const platform::Ref<const platform::Color>& color,
                             platform::ModifierFlags flags);
    // A width in the panel's units (its size is taken); a miter limit rounded down and held within 1 to 30.
    void lineWidthTextFieldAction(double value);
    void setLineWidthWithNumber(double points);
    void miterLimitTextFieldAction(double value);
    // The lead graphic's width times 1.3 (0.7) to every graphic; nothing without a lead with a style.
    void fatterStroke();
    void thinnerStroke();
    // The localised names the pop-ups show.
    void windingRulePopupAction(std::string_view title);
    void strokePositionPopupAction(std::string_view title);
    void joinStylePopupAction(std::string_view title);
    void capStylePopupAction(std::string_view title);
    void joinStyleTouchBarAction(unsigned code);
    void capStyleTouchBarAction(unsigned code);

    // Colour lists offered for fill and line colours: the built-in palettes, then the user's lists that
    // hold no patterns.
    static std::vector<platform::Ref<platform::ColorList>> colorListsForMenus();
    // One submenu per list, one swatch item per colour, giving that colour to the fill (or the line).
    platform::Ref<platform::Menu> colorListMenu(bool fill);
    // Saves the fill and line colours of the graphics the panel acts on (of the default without any) as
    // the user list of that name, without near duplicates; false for an empty name or a failed save.
    bool saveColorsAsUserList(std::string_view name);

    // The pattern lists (the built-in ones are installed on first use).
    static std::vector<platform::Ref<platform::ColorList>> patternColorLists();
    // Fills the graphics that take a pattern with the tile of the key's pattern colour of the named list,
    // with undo; false when the list or a tile for the key is missing.
    bool applyPatternFromList(std::string_view listName, std::string_view key);
    // Gives the pattern to every graphic the panel acts on that takes one, with undo, else makes it the
    // default for new graphics; null does nothing.
    void applyPattern(const platform::Ref<const VLDPattern>& pattern);
    // The pattern fills (on) or nothing is drawn by it (off).
    void patternFillAction(bool on);
    // Makes the tile's pixels of the page's background colour see-through, or opaque again.
    void patternTransparencyAction(bool on);
    // Cuts or extends the tile to a new width or height in pixels (0 becomes 1).
    void patternPixelsWideAction(std::int64_t width);
    void patternPixelsHighAction(std::int64_t height);
    // The pattern shown: the lead graphic's, else the default for new graphics.
    platform::Ref<const VLDPattern> shownPattern() const;

    void syncPanel() override;
    const VLDStylePanelState& panelState() const { return state; }

    std::optional<platform::PlistValue> propertyDragData() const override;
    // A small rounded card drawn in the shown style, faded; null while no style shows.
    platform::Ref<platform::Image> propertyDraggingImage() const override;
    // The full form's twin is the mini form, and the reverse; the form shown is recorded with the
    // application.
    VLDPanel* otherController() const override;
    void registerForm() override;
    std::string_view propertyDragType() const override { return kPropertyDragType; }
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void restoreFactoryDefaults();

    // Made for tests and by the shared controller: points at precision 2.
    VLDStylePanel();

private:
    // Applies the change, names the undo step, then flushes the deferred sync queue.
    void changeStyle(const StyleChange& change, std::string_view undoName);
    // The step being registered queues a refresh when it is undone or redone.
    void registerRefreshOnUndo();
    void swapDefaultStyle(const platform::Ref<const VLDGraphicStyle>& style);
    void colorWellAction(const platform::Ref<const platform::Color>& color, platform::ModifierFlags flags,
                         bool fill);
    void changePattern(const std::function<void(VLDMutablePattern&)>& change, std::string_view undoName);
    void postColorSpaceChange() const;
    void putValue(const platform::Ref<const platform::Object>& value,
                  const platform::Ref<VLDGraphic>& graphic) override;
    platform::Ref<const platform::Object>
    makeDefaultValue(const platform::Ref<const platform::Object>& value) override;

    VLDStylePanelState state;
};
