#pragma once

#include "window/VLDPickToolbarView.h"

namespace platform {
class ColorList;
class Image;
} // namespace platform
class VLDPattern;

// The pattern picker's button. Its choice is a pattern specifier: [P] (the pattern of key P of the
// toolbar pattern list as stored), [P, B, W] (its black pixels painted in colour B and its white ones in
// W, keys of the toolbar colour list), either followed by the nothing marker for no pattern fill. Its
// class operations read, build and check specifiers and turn them into images and pattern values.
class VLDPatternPickToolbarView : public VLDPickToolbarView {
public:
    // specifier: a verified one; none gives the default specifier.
    VLDPatternPickToolbarView(VLDToolbarMenuItem* master, VLDDocumentWindowController* controller,
                              const std::optional<Specifier>& specifier);
    ~VLDPatternPickToolbarView() override;

    double holdDelay() const override { return 0.25; }
    // The list whose keys the button's specifiers name.
    virtual platform::Ref<platform::ColorList> pickList() const;
    // The value the drawing receives for a specifier: the default pattern value for a nothing pick.
    virtual platform::Ref<const VLDPattern> patternValueForSpecifier(const Specifier& specifier) const;
    // The face's value: the specifier's pattern, else a default pattern value.
    platform::Ref<const VLDPattern> currentPatternFill() const;

    // Reading a specifier. Colour keys default to the toolbar colour list's second (black) and first
    // (white) keys; none when the list is too short.
    static std::optional<std::string> patternColorKeyWithSpecifierArray(const Specifier& specifier);
    static std::optional<std::string> blackColorKeyWithSpecifierArray(const Specifier& specifier);
    static std::optional<std::string> whiteColorKeyWithSpecifierArray(const Specifier& specifier);
    static bool nothingPick(const Specifier& specifier);
    // Building one. An array built from keys stops at the first missing key.
    static Specifier updatePatternSpecifierWithPatternColorKey(const Specifier& specifier,
                                                               const std::string& key);
    static Specifier updatePatternSpecifierWithBlackColorKey(const Specifier& specifier,
                                                             const std::string& key);
    static Specifier updatePatternSpecifierWithWhiteColorKey(const Specifier& specifier,
                                                             const std::string& key);
    static Specifier updatePatternSpecifierWithNothingPick(const Specifier& specifier, bool nothing);
    // The specifier itself when it is well formed and names keys the lists hold; none otherwise.
    static std::optional<Specifier> verifyPatternSpecifier(const std::optional<Specifier>& specifier);
    // [first pattern key]; empty for an empty list.
    static Specifier defaultPatternSpecifier();
    static platform::Ref<platform::ColorList> patternColorList();
    // The pattern's tile, recoloured when the specifier names two colours the list holds; null when the
    // pattern is not in the list.
    static platform::Ref<platform::Image> patternImageFromSpecifierArray(const Specifier& specifier,
                                                                         const std::string& colorListName);
    // A pattern value filling with that image; null without one.
    static platform::Ref<const VLDPattern> patternFillFromSpecifierArray(const Specifier& specifier,
                                                                         const std::string& colorListName);
    // A pattern value filling with the image.
    static platform::Ref<const VLDPattern> patternFillWithImage(const platform::Ref<platform::Image>& image);

    // A pattern entry of the menu form: [that pattern, B, W], always recoloured.
    virtual void trapPatternMenuFormAction(std::size_t index);

protected:
    platform::Ref<platform::Image> faceImage() const override;
    bool canApply(const Specifier& specifier) const override { return !specifier.empty(); }
    void applySpecifier(const Specifier& specifier) override;
    platform::Ref<VLDPickMenuView> makePickView(platform::Point anchor,
                                                const std::optional<platform::Rect>& contentFrame) override;
    std::optional<Specifier> chosenSpecifier(VLDPickMenuView& view) const override;
    std::string undoActionName() const override { return "Change Pattern Fill Button"; }
    void selectionDidChange() override;
    // The image a specifier shows in the face and the panel's preview.
    virtual platform::Ref<platform::Image> imageForSpecifier(const Specifier& specifier) const;
    // For the texture button, which picks its own start.
    struct Unset {};
    VLDPatternPickToolbarView(Unset, VLDToolbarMenuItem* master, VLDDocumentWindowController* controller);
};
