#include "foundation/VLDColorModification.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/StoredFieldForms.h"
#include "foundation/VLDColorBlending.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

#include <cmath>
#include <vector>

using platform::Color;
using platform::MutableAttributedString;
using platform::PlistValue;
using platform::Range;
using platform::Ref;

namespace {

constexpr std::string_view kOnKey = "VLDOnColorMod";
constexpr std::string_view kOpacityKey = "VLDOpacityColorMod";
constexpr std::string_view kTintFractionKey = "VLDTintFractionColorMod";
constexpr std::string_view kTintColorKey = "VLDTintColorColorMod";
constexpr std::string_view kOutlineKey = "VLDOutlineColorMod";
constexpr std::int32_t kColorModificationArchivePrecision = 12;
// Fractions and opacities this close to nothing change nothing visible.
constexpr double kNegligibleFraction = 0.001;
// Stored opacities and tint fractions this close draw alike.
constexpr double kStoredFractionTolerance = 0.005;

// Light or dark against the middle of the model; nothing exactly at the middle or in another model.
enum class Side { light, dark, middle };

Side sideOfColor(const Color& color) {
    const std::string& name = color.colorSpaceName();
    if (platform::isRGBColorSpaceName(name)) {
        const double sum = color.redComponent() + color.greenComponent() + color.blueComponent();
        return sum > 1.5 ? Side::light : sum < 1.5 ? Side::dark : Side::middle;
    }
    if (platform::isWhiteColorSpaceName(name)) {
        const double white = color.whiteComponent();
        return white > 0.5 ? Side::light : white < 0.5 ? Side::dark : Side::middle;
    }
    if (name == platform::kDeviceCMYKColorSpace) {
        const bool light = color.blackComponent() < 0.5 &&
                           color.cyanComponent() + color.magentaComponent() + color.yellowComponent() < 1.5;
        return light ? Side::light : Side::dark;
    }
    return Side::middle;
}

bool isGray(const Color& color) {
    return color.colorSpaceName() == platform::kCalibratedWhiteColorSpace ||
           color.colorSpaceName() == platform::kDeviceWhiteColorSpace;
}

// The outline colour of a reference colour against a grey contrast colour: the reference when it shows
// against the page (on the contrast's side or at the middle), else the contrast colour.
Ref<const Color> outlineColor(const Ref<const Color>& reference, const Color& contrast) {
    const Side side = sideOfColor(*reference);
    const Side contrastSide = contrast.whiteComponent() > 0.5 ? Side::light : Side::dark;
    if (side == Side::middle || side == contrastSide)
        return reference;
    return Ref<const Color>::retaining(&contrast);
}

void modifyColorAttribute(const VLDColorModification& mod, MutableAttributedString& text,
                          std::string_view name, bool plainCountsAsBlack) {
    if (text.length() == 0)
        return;
    struct RunColor {
        Range range;
        Ref<const Color> color;
    };
    std::vector<RunColor> runs;
    text.enumerateAttribute(name, Range{0, text.length()},
                            [&](const platform::AttributeValue* value, Range range) {
                                Ref<const Color> color = value ? value->color() : nullptr;
                                if (!color && !plainCountsAsBlack)
                                    return;
                                runs.push_back({range, color ? color : Color::black()});
                            });
    for (const RunColor& run : runs) {
        if (Ref<const Color> modified = mod.modifyColor(run.color))
            text.addAttribute(name, platform::AttributeValue(modified), run.range);
    }
}

} // namespace

VLDColorModification::VLDColorModification() : tintColor(Color::gray()) {}

const VLDColorModification& VLDColorModification::noColorMod() {
    static const Ref<const VLDColorModification> shared = platform::make<VLDColorModification>();
    return *shared;
}

Ref<VLDColorModification> VLDColorModification::copy() const {
    Ref<VLDColorModification> copy = platform::make<VLDColorModification>();
    copy->onFlag = onFlag;
    copy->opacity = opacity;
    copy->tintFraction = tintFraction;
    copy->tintColor = copyOfColor(tintColor.get());
    copy->outlineFlag = outlineFlag;
    copy->outlineWidth = outlineWidth;
    copy->backgroundColor = backgroundColor;
    copy->contrastColor = contrastColor;
    return copy;
}

Ref<const Color> VLDColorModification::tintOnlyModifyColor(const Ref<const Color>& color) const {
    if (!onFlag || !color || !tintColor || !(tintFraction > kNegligibleFraction))
        return color;
    Ref<const Color> blended = blendColors(*color, *tintColor, tintFraction);
    return blended ? blended : color;
}

Ref<const Color> VLDColorModification::modifyColor(const Ref<const Color>& color) const {
    if (!onFlag || !color)
        return color;
    Ref<const Color> modified = tintOnlyModifyColor(color);
    if (1 - opacity > kNegligibleFraction)
        modified = modified->colorWithAlphaComponent(opacity);
    return modified;
}

Ref<const VLDPattern> VLDColorModification::modifyPattern(const Ref<const VLDPattern>& pattern,
                                                          double) const {
    return outlineFlag ? VLDPattern::sharedDefaultDefault() : pattern;
}

Ref<const VLDGraphicStyle>
VLDColorModification::modifyGraphicStyle(const Ref<const VLDGraphicStyle>& style) const {
    if ((!outlineFlag && !onFlag) || !style)
        return style;
    Ref<VLDMutableGraphicStyle> mutableStyle = VLDMutableGraphicStyle::withGraphicStyle(*style);
    if (outlineFlag) {
        const bool drawsNeither = !style->drawsLine() && !style->drawsFill();
        const Ref<const Color> reference = style->drawsLine()   ? style->lineColor()
                                           : style->drawsFill() ? style->fillColor()
                                                                : nullptr;
        if (contrastColor && isGray(*contrastColor)) {
            if (drawsNeither)
                mutableStyle->setLineColor(contrastColor);
            else if (reference)
                mutableStyle->setLineColor(outlineColor(reference, *contrastColor));
        } else if (!drawsNeither) {
            mutableStyle->setLineColor(reference);
        }
        mutableStyle->setDrawsFill(false);
        mutableStyle->setDrawsLine(true);
        mutableStyle->setLineWidth(outlineWidth);
    }
    if (onFlag) {
        // After the outline step, so that outlines are tinted too.
        mutableStyle->setFillColor(modifyColor(mutableStyle->fillColor()));
        mutableStyle->setLineColor(modifyColor(mutableStyle->lineColor()));
    }
    return VLDGraphicStyle::withGraphicStyle(*mutableStyle);
}

Ref<const VLDGradientFill>
VLDColorModification::modifyGradientFill(const Ref<const VLDGradientFill>& gradient) const {
    if (outlineFlag)
        return VLDGradientFill::sharedDefaultDefault();
    if (!onFlag || !gradient)
        return gradient;
    Ref<VLDMutableGradientFill> mutableGradient = VLDMutableGradientFill::withGradientFill(*gradient);
    mutableGradient->setStartGradientColor(modifyColor(gradient->startGradientColor()));
    mutableGradient->setEndGradientColor(modifyColor(gradient->endGradientColor()));
    VLDGradientFill::Colors intermediates;
    intermediates.reserve(gradient->intermediateColors().size());
    for (const Ref<const Color>& color : gradient->intermediateColors())
        intermediates.push_back(modifyColor(color));
    mutableGradient->setIntermediateColors(std::move(intermediates));
    return VLDGradientFill::withGradientFill(*mutableGradient);
}

Ref<const VLDShadow> VLDColorModification::modifyShadow(const Ref<const VLDShadow>& shadow) const {
    if (outlineFlag)
        return VLDShadow::sharedDefaultDefault();
    if (!onFlag || !shadow)
        return shadow;
    Ref<VLDMutableShadow> mutableShadow = VLDMutableShadow::withShadow(*shadow);
    mutableShadow->setShadowColor(modifyColor(shadow->shadowColor()));
    return VLDShadow::withShadow(*mutableShadow);
}

void VLDColorModification::modifyBackgroundColor(MutableAttributedString& text) const {
    modifyColorAttribute(*this, text, platform::kBackgroundColorAttributeName, false);
}

void VLDColorModification::modifyForegroundColor(MutableAttributedString& text) const {
    modifyColorAttribute(*this, text, platform::kForegroundColorAttributeName, true);
}

void VLDColorModification::modifyAttributedString(MutableAttributedString& text) const {
    if (!onFlag)
        return;
    modifyForegroundColor(text);
    modifyBackgroundColor(text);
}

Ref<MutableAttributedString>
VLDColorModification::modifyTextStorage(const Ref<MutableAttributedString>& text) const {
    if (!onFlag || !text)
        return text;
    Ref<MutableAttributedString> modified = text->mutableCopy();
    modifyAttributedString(*modified);
    return modified;
}

std::span<const VLDStoredField<VLDColorModification>> VLDColorModification::storedFields() {
    using V = VLDColorModification;
    using Field = VLDStoredField<V>;
    static constexpr auto fraction = [](std::string_view key, double V::*member) {
        return Field::real(key, member)
            .inRange(0, 1, VLDOutOfRange::clamped)
            .withPrecision(kColorModificationArchivePrecision);
    };
    static constexpr Field fields[] = {
        Field::flag(kOnKey, &V::onFlag),
        fraction(kOpacityKey, &V::opacity),
        fraction(kTintFractionKey, &V::tintFraction),
        // An unreadable stored tint keeps the current one, so tinting always has a colour to blend toward.
        vld_stored::dictionaryColor<V, &V::tintColor>(kTintColorKey),
        Field::flag(kOutlineKey, &V::outlineFlag),
    };
    return fields;
}

PlistValue VLDColorModification::propertyListRepresentation() const {
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDColorModification::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

bool colorModificationPropertyListsMatch(const PlistValue& a, const PlistValue& b) {
    if (a.isNull() && b.isNull())
        return true;
    const bool onA = !a.isNull() && a[kOnKey].stringValue() == "YES";
    const bool onB = !b.isNull() && b[kOnKey].stringValue() == "YES";
    if (onA != onB)
        return false;
    if (!onA)
        return true;
    const std::string* outlineA = a[kOutlineKey].asString();
    const std::string* outlineB = b[kOutlineKey].asString();
    if (!outlineA || !outlineB || *outlineA != *outlineB)
        return false;
    if (!(std::fabs(a[kOpacityKey].doubleValue() - b[kOpacityKey].doubleValue()) <
          kStoredFractionTolerance) ||
        !(std::fabs(a[kTintFractionKey].doubleValue() - b[kTintFractionKey].doubleValue()) <
          kStoredFractionTolerance))
        return false;
    const Ref<const Color> tintA = colorFromPropertyList(a[kTintColorKey]);
    const Ref<const Color> tintB = colorFromPropertyList(b[kTintColorKey]);
    if (!tintA && !tintB)
        return true;
    return tintA && tintB && colorsAreEqual(tintA.get(), tintB.get());
}
