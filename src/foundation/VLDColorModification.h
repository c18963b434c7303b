#pragma once

#include "foundation/StoredRepairs.h"
#include "foundation/VLDPersistence.h"

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <span>
#include <utility>

class VLDGradientFill;
class VLDGraphicStyle;
class VLDPattern;
class VLDShadow;
template <typename Owner> struct VLDStoredField;
namespace platform {
class MutableAttributedString;
}

// How the colours of graphics are altered while they are drawn, leaving the graphics as they are:
// tinted toward a colour and made translucent (a dimmed layer), or reduced to outlines in a colour that
// stays visible against the page. Every drawing routine passes its colours, styles, gradients, shadows,
// patterns and text through one; noColorMod changes nothing.
class VLDColorModification : public platform::Object, public VLDPersistence {
public:
    // Off, opacity and tint fraction 0.5, tinted toward gray, no outline.
    VLDColorModification();

    // The shared neutral instance; nobody changes it.
    static const VLDColorModification& noColorMod();
    // A copy with its own tint colour; background and contrast colours are shared.
    platform::Ref<VLDColorModification> copy() const;

    void setTintColorColorMod(platform::Ref<const platform::Color> color) { tintColor = std::move(color); }
    const platform::Ref<const platform::Color>& tintColorColorMod() const { return tintColor; }
    void setOnColorMod(bool on) { onFlag = on; }
    bool onColorMod() const { return onFlag; }
    // Opacity and tint fraction lie within 0…1; no number changes nothing.
    void setOpacityColorMod(double value) { opacity = vld_stored::heldNumber(value, opacity, 0, 1); }
    double opacityColorMod() const { return opacity; }
    void setTintFractionColorMod(double fraction) {
        tintFraction = vld_stored::heldNumber(fraction, tintFraction, 0, 1);
    }
    double tintFractionColorMod() const { return tintFraction; }
    void setOutlineColorMod(bool outline) { outlineFlag = outline; }
    bool outlineColorMod() const { return outlineFlag; }
    void setOutlineLineWidth(double width) { outlineWidth = vld_stored::heldLength(width, outlineWidth); }
    double outlineLineWidth() const { return outlineWidth; }
    // The page background the outlines are drawn on and the grey that stands out against it, set by the
    // layer before each drawing pass.
    void setBackgroundColorColorMod(platform::Ref<const platform::Color> color) {
        backgroundColor = std::move(color);
    }
    const platform::Ref<const platform::Color>& backgroundColorColorMod() const { return backgroundColor; }
    void setContrastColorColorMod(platform::Ref<const platform::Color> color) {
        contrastColor = std::move(color);
    }
    const platform::Ref<const platform::Color>& contrastColorColorMod() const { return contrastColor; }

    // The colour tinted, without the opacity step.
    platform::Ref<const platform::Color>
    tintOnlyModifyColor(const platform::Ref<const platform::Color>& color) const;
    // The colour tinted and given the opacity as its alpha; the colour itself when off.
    platform::Ref<const platform::Color> modifyColor(const platform::Ref<const platform::Color>& color) const;
    // The shared default pattern in outline drawing, else the pattern itself.
    platform::Ref<const VLDPattern> modifyPattern(const platform::Ref<const VLDPattern>& pattern,
                                                  double zoom) const;
    // In outline drawing a line-only style in a colour visible against the page; tinted when on.
    platform::Ref<const VLDGraphicStyle>
    modifyGraphicStyle(const platform::Ref<const VLDGraphicStyle>& style) const;
    platform::Ref<const VLDGradientFill>
    modifyGradientFill(const platform::Ref<const VLDGradientFill>& gradient) const;
    platform::Ref<const VLDShadow> modifyShadow(const platform::Ref<const VLDShadow>& shadow) const;
    // Each background-colour run modified.
    void modifyBackgroundColor(platform::MutableAttributedString& text) const;
    // Each foreground-colour run modified; text without a colour counts as black.
    void modifyForegroundColor(platform::MutableAttributedString& text) const;
    // Both, when on.
    void modifyAttributedString(platform::MutableAttributedString& text) const;
    // A modified copy when on, else the text itself.
    platform::Ref<platform::MutableAttributedString>
    modifyTextStorage(const platform::Ref<platform::MutableAttributedString>& text) const;

    // The five stored fields; the outline width, background and contrast are set by the layer instead.
    platform::PlistValue propertyListRepresentation() const override;
    // Fields whose keys are missing keep their values.
    void loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

private:
    static std::span<const VLDStoredField<VLDColorModification>> storedFields();

    bool onFlag = false;
    double opacity = 0.5;
    double tintFraction = 0.5;
    platform::Ref<const platform::Color> tintColor;
    bool outlineFlag = false;
    double outlineWidth = 0;
    platform::Ref<const platform::Color> backgroundColor;
    platform::Ref<const platform::Color> contrastColor;
};

// Whether two stored modifications draw alike: both off, or on with equal outline flags, opacities and
// tint fractions within 0.005 and equal tints. Null stands for no modification.
bool colorModificationPropertyListsMatch(const platform::PlistValue& a, const platform::PlistValue& b);
