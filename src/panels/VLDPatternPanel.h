#pragma once

#include "attributes/VLDNewGraphicDefaults.h"
#include "panels/VLDGraphicPanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Object.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDMutablePattern;
class VLDOpenPatternList;
class VLDPattern;
class VLDPatternView;
class VLDSavePatternList;
namespace platform {
class Color;
} // namespace platform

// What the pattern panel's controls show after a refresh.
struct VLDPatternPanelState {
    bool fillEnabled = false, fill = false;
    bool overlayEnabled = false, overlay = false;
    bool transparency = false;
    std::string access;
    platform::Ref<const platform::Color> focusColor;
    std::string focusColorTip;
    // Focus column and row; their steppers run from -1 to the width and the height.
    std::int64_t focusX = 0, focusY = 0;
    std::int64_t width = 0, height = 0;
    std::int64_t xPhase = 0, yPhase = 0;
    // "RGB", "CMYK" or "Gray"; empty when the tile has no bitmap.
    std::string colorSpace;
    std::string paintColorTip;
};

// The pattern panel: edits the image pattern of the selected graphics (or of new graphics when none is
// selected) through its pixel editor, the fill, overlay and transparency switches, the tile's size, the
// focus pixel and its colour, the phase start and the colour model. Each change applies a new pattern
// value with undo. Main thread only.
class VLDPatternPanel : public VLDGraphicPanel {
public:
    static constexpr std::string_view kPanelName = "Patterns";
    static constexpr std::int64_t kPanelMenuItemTag = kPatternsPanelItemTag;
    static constexpr std::string_view kHelpAnchor = "paintPatternsVelonmarA";
    static constexpr std::string_view kPropertyDragType = "com.tobrenn.dragndrop.pattern";
    // The tool cells: row 0 arrow and hand, row 1 pencil (fill with a modifier) and rectangle (all
    // colours with a modifier).
    enum class Tool { arrow, hand, pencil, rectangle };
    // The tile's sides are bounded by what the image edits take.
    static constexpr std::int64_t kMaxPatternSide = 32767;

    static VLDPatternPanel& sharedPanelController();
    static bool sharedPanelVisible();
    static platform::Ref<const VLDPattern> defaultPanelTarget();
    // Replaces the default for new graphics in memory only; null does nothing.
    static void loadDefaultPanelTarget(const platform::Ref<const VLDPattern>& pattern);

    VLDPatternPanel();
    ~VLDPatternPanel() override;

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDPatternPanel"; }
    std::string_view userDefaultKey() const override { return kPatternDefaultsKey; }
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    std::int64_t panelMenuTopTag() const override { return kToolsMenuTag; }
    bool panelAccepts(const VLDGraphic& graphic) const override;
    std::string_view propertyDragType() const override { return kPropertyDragType; }
    std::optional<platform::PlistValue> propertyDragData() const override;
    platform::Ref<platform::Image> propertyDraggingImage() const override;
    platform::View* dragTargetView() const override;
    void showWindow(const void* sender) override;

    void syncPanel() override;
    const VLDPatternPanelState& panelState() const { return state; }
    // The pattern the panel edits: the lead graphic's, else the default for new graphics.
    platform::Ref<const VLDPattern> patternTarget() const;
    VLDPatternView& patternView() const { return *pixelView; }

    // Puts pattern into every selected graphic with undo, or makes it the default when none is selected;
    // the caller names the undo step. Null does nothing.
    void applyPattern(const platform::Ref<const VLDPattern>& pattern);
    // Copies the target, changes the copy and applies it under undoName.
    platform::Ref<const VLDPattern> changePattern(const std::function<void(VLDMutablePattern&)>& change,
                                                  std::string_view undoName);
    void nameUndoStep(std::string_view name) const;
    // Every selected pattern with fill or overlay on gets a copy with both off; graphics sharing one
    // pattern share the replacement.
    void turnPatternOff();
    void togglePattern();
    void setFillPattern(bool on);
    void setOverlayPattern(bool on);

    void transparencyPatternCheckboxAction(bool on);
    void colorSpacePatternPopupAction(std::string_view title);
    void pixelsWidePatternAction(std::int64_t value);
    void pixelsHighPatternAction(std::int64_t value);
    void xFocusDisplayPatternAction(std::int64_t value);
    void yFocusDisplayPatternAction(std::int64_t value);
    void xPhaseStartPatternAction(std::int64_t value);
    void yPhaseStartPatternAction(std::int64_t value);
    void focusPixelPatternColorWellAction(const platform::Ref<const platform::Color>& color);
    void paintColorWellAction(const platform::Ref<const platform::Color>& color);
    const platform::Ref<const platform::Color>& paintPatternColor() const { return paintColor; }
    // Null when the focus pixel has no colour of its own.
    const platform::Ref<const platform::Color>& focusPixelPatternColor() const { return state.focusColor; }

    // The tool cells.
    Tool patternTool() const { return tool; }
    void buttonsPatternAction(Tool chosen);
    void doubleClickPatternToolAction() { stick = true; }
    bool stickPatternTool() const { return stick; }
    void setStickPatternTool(bool value) { stick = value; }
    void resetPatternTools();

    // ---- Open and Save (VLDPatternPanelFiles.cpp)
    // What Open and Save work with, for the whole application: kPatternTargetLists (at start) or
    // kPatternTargetImageFiles.
    static std::int32_t accessPatternTarget();
    static void setAccessPatternTarget(std::int32_t code);
    void accessPatternPopupAction(std::string_view title);
    // The list sheets, or the image files; both end with the arrow tool chosen.
    void openPatternAction();
    void savePatternAction();
    // Made on first use, with this panel as their host.
    VLDOpenPatternList& openPatternList();
    VLDSavePatternList& savePatternList();
    // Asks for an image file and reads it into what the panel edits.
    void readPatternImage();
    // The tile of the file becomes the pattern's, named after the file; a file that does not decode is
    // told in an alert and changes nothing. False then.
    bool readPatternImageFromFile(const std::filesystem::path& file);
    // Asks for a TIFF file and writes the tile to it.
    void writePatternToImageFile();
    // A failure is told in an alert; the pattern is unchanged either way.
    bool writePatternImageToFile(const std::filesystem::path& file);
    // "list_name" for a pattern that names both its list and its colour, else nothing.
    std::string proposedImageFileName() const;
    // The folder the last image was read from; none until then.
    static std::optional<std::filesystem::path>& rememberedImageFolder();

    void helpPatternAction() const;
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void restoreFactoryDefaults();

    // The titles of the colour-model pop-up: calibrated RGB, device CMYK, calibrated white.
    static std::vector<std::string> colorSpaceTitles();
    static std::vector<std::string> accessTitles();
    // The alert refusing a colour for pixels; the window shows it as a sheet.
    static void warnColorCantBeUsedForPixels(std::string_view colorSpaceDisplayName);

private:
    void postColorSpaceChange() const;
    void resize(std::int64_t value, bool wide);

    std::filesystem::path imageFileStartFolder() const;
    // The Documents folder of the user's home, else the home folder.
    static std::filesystem::path documentsFolder();

    platform::Ref<VLDPatternView> pixelView;
    platform::Ref<VLDOpenPatternList> openList;
    platform::Ref<VLDSavePatternList> saveList;
    platform::Ref<const platform::Color> paintColor;
    Tool tool = Tool::arrow;
    bool stick = false;
    VLDPatternPanelState state;
};

// A colour the pixel tools can write: device CMYK, device RGB or calibrated RGB with a calibrated RGB
// form; the form is answered, null for other colours.
platform::Ref<const platform::Color> pixelColorForPatterns(const platform::Color* color);
