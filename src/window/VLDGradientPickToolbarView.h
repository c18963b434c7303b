#pragma once

#include "window/VLDPickToolbarView.h"

#include "platform/PlistValue.h"

#include <filesystem>

class VLDGradientFill;

// The gradient picker's button. Its choice is a gradient specifier: [G] or [G, start key, end key], G a
// toolbar gradient's property list in XML text and the keys those of the toolbar colour list, either
// followed by the nothing marker for no gradient. Its class operations are the only code that reads and
// builds gradient specifiers. The button shows and applies the same gradient: a specifier without colour
// keys draws in the list's black and white.
class VLDGradientPickToolbarView : public VLDPickToolbarView {
public:
    VLDGradientPickToolbarView(VLDToolbarMenuItem* master, VLDDocumentWindowController* controller,
                               const std::optional<Specifier>& specifier);
    ~VLDGradientPickToolbarView() override;

    double holdDelay() const override { return 0.25; }

    // The toolbar gradients: the gradient fill of every graphic of the first layer of the resource drawing
    // "ToolbarGradients" (binary form), in painting order. Read on first use and kept; empty (and read
    // again next time) when the drawing is missing or holds none.
    static const std::vector<platform::PlistValue>& gradientsForGradientPick();
    static std::filesystem::path toolbarGradientsPath();
    // Where the drawing is read from; by default "ToolbarGradients.vmddata" beside the toolbar artwork.
    // Setting it forgets the gradients read.
    static void setToolbarGradientsPath(std::optional<std::filesystem::path> path);
    // The drawing's data holding the gradients, as the build writes it.
    static platform::PlistData
    toolbarGradientsDrawingData(const std::vector<platform::PlistValue>& gradients);

    // Reading a specifier. Colour keys default to the toolbar colour list's second (black) and first
    // (white) keys; none when the list is too short.
    static platform::PlistValue gradientDictionaryWithSpecifierArray(const Specifier& specifier);
    static std::optional<std::string> startColorKeyWithSpecifierArray(const Specifier& specifier);
    static std::optional<std::string> endColorKeyWithSpecifierArray(const Specifier& specifier);
    static bool nothingPick(const Specifier& specifier);
    // The text a gradient's property list takes in a specifier.
    static std::string gradientSpecifierText(const platform::PlistValue& gradient);
    // Building one: [G, start, end], ending at the first missing part.
    static Specifier updateGradientSpecifierWithGradientDictionary(const Specifier& specifier,
                                                                   const platform::PlistValue& gradient);
    static Specifier updateGradientSpecifierWithStartColorKey(const Specifier& specifier,
                                                              const std::string& key);
    static Specifier updateGradientSpecifierWithEndColorKey(const Specifier& specifier,
                                                            const std::string& key);
    static Specifier updateGradientSpecifierWithNothingPick(const Specifier& specifier, bool nothing);
    // One of the four forms with a gradient and keys the toolbar colour list holds; none otherwise.
    static std::optional<Specifier> verifyGradientSpecifier(const std::optional<Specifier>& specifier);
    // [the first toolbar gradient]; empty without toolbar gradients.
    static Specifier defaultGradientSpecifier();
    // The specifier's gradient in its start and end colours; null without a gradient.
    static platform::Ref<const VLDGradientFill> gradientFillFromSpecifierArray(const Specifier& specifier);
    // What the drawing receives: the default gradient fill (none) for a nothing pick.
    static platform::Ref<const VLDGradientFill> gradientValueForSpecifier(const Specifier& specifier);
    // Draws the gradient into r as a rectangle graphic filled with it would show.
    static void drawGradientInRect(platform::GraphicsContext& context, const VLDGradientFill& gradient,
                                   const platform::Rect& r);

    // A gradient entry of the menu form: the specifier with that gradient.
    void trapGradientMenuFormAction(std::size_t index);

protected:
    platform::Ref<platform::Image> faceImage() const override;
    bool canApply(const Specifier& specifier) const override { return !specifier.empty(); }
    void applySpecifier(const Specifier& specifier) override;
    platform::Ref<VLDPickMenuView> makePickView(platform::Point anchor,
                                                const std::optional<platform::Rect>& contentFrame) override;
    std::optional<Specifier> chosenSpecifier(VLDPickMenuView& view) const override;
    std::string undoActionName() const override { return "Change Gradient Fill Button"; }
    void selectionDidChange() override;
};
