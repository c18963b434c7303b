#pragma once

#include "attributes/VLDDefaultValueSlot.h"
#include "attributes/VLDStoredSettings.h"
#include "foundation/StoredRepairs.h"

#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ParagraphStyle;
class MutableParagraphStyle;
} // namespace platform

inline constexpr std::string_view kParagraphDefaultsKey = "Paragraph.Tobrenn";

template <typename Owner> struct VLDStoredField;

// The paragraph attributes of a text: alignment, the three indents, the spacing after and before a
// paragraph, the line spacing, the tallest a line may be (set by imports whose lines stand closer than their
// fonts' own) and the line fragment padding of its container. Converts to and from the
// platform's paragraph style and is kept once in the archive store.
class VLDParagraph : public VLDStoredSettings {
public:
    // Alignment codes, the platform's text alignments.
    static constexpr std::uint32_t kAlignLeft = 0;
    static constexpr std::uint32_t kAlignRight = 1;
    static constexpr std::uint32_t kAlignCenter = 2;
    static constexpr std::uint32_t kAlignJustified = 3;
    static constexpr std::uint32_t kAlignNatural = 4;
    static constexpr double kDefaultLineFragmentPadding = 5.0;

    struct FactoryTag {};
    // A copy of the default paragraph for new text.
    explicit VLDParagraph(OwnedByRef owned);
    VLDParagraph(OwnedByRef owned, FactoryTag) : VLDStoredSettings(owned) {}
    // Left, every indent and spacing 0, padding 5.
    static platform::Ref<VLDParagraph> initDefaultDefault();
    // Read from style, the padding 0 (a style does not carry it; the text sets its own right after);
    // without a style, a copy of the default paragraph for new text.
    static platform::Ref<VLDParagraph> initWithParagraphStyle(const platform::ParagraphStyle* style);
    // The factory paragraph overlaid with stored.
    static platform::Ref<const VLDParagraph> defaultFromStoredDictionary(const platform::PlistValue& stored);
    platform::Ref<VLDParagraph> copy() const;

    std::string_view className() const override { return "VLDParagraph"; }

    // Alignment, indents and spacings from style; the padding, which a style does not carry, stays.
    void loadFromNSParagraphStyle(const platform::ParagraphStyle& style);
    // Sets style's alignment, indents and spacings from the receiver and removes all its tab stops.
    void loadNSParagraphStyle(platform::MutableParagraphStyle& style) const;
    // A new style filled by loadNSParagraphStyle: no tab stops.
    platform::Ref<platform::MutableParagraphStyle> paragraphStyle() const;

    std::uint32_t vldTextAlignment() const { return alignment; }
    void setVLDTextAlignment(std::uint32_t code) { alignment = code; }
    double firstLineHeadIndent() const { return firstHead; }
    // Any finite number, kept as typed (a tail indent below zero counts from the trailing margin); no
    // number changes nothing.
    void setFirstLineHeadIndent(double v) { firstHead = vld_stored::heldReal(v, firstHead); }
    double headIndent() const { return head; }
    void setHeadIndent(double v) { head = vld_stored::heldReal(v, head); }
    double tailIndent() const { return tail; }
    void setTailIndent(double v) { tail = vld_stored::heldReal(v, tail); }
    double paragraphSpacing() const { return spacingAfter; }
    void setParagraphSpacing(double v) { spacingAfter = vld_stored::heldReal(v, spacingAfter); }
    double paragraphSpacingBefore() const { return spacingBefore; }
    void setParagraphSpacingBefore(double v) { spacingBefore = vld_stored::heldReal(v, spacingBefore); }
    double lineSpacing() const { return spacing; }
    void setLineSpacing(double v) { spacing = vld_stored::heldReal(v, spacing); }
    // 0 for no limit; a line taller is cut from its top, so its baseline stands that far below the line
    // above's. Not below zero.
    double maximumLineHeight() const { return maxLineHeight; }
    void setMaximumLineHeight(double v) { maxLineHeight = vld_stored::heldLength(v, maxLineHeight); }
    double lineFragmentPadding() const { return padding; }
    void setLineFragmentPadding(double v) { padding = vld_stored::heldReal(v, padding); }

    // The same alignment, and every other field within 0.005.
    bool targetMatches(const VLDArchiveHash& other) const override;

    // The localised "Align".
    static std::string textAlignSubmenuTitle();
    // Codes 0 and 4 are both "Left"; nothing for other codes.
    static std::optional<std::string> textAlignmentName(std::uint32_t code, bool localize);
    // The first of left, right, centre and justified whose name equals name; left when none does.
    static std::uint32_t textAlignmentFromString(std::string_view name, bool localize);
    // The localised names of left, right, centre and justified.
    static const std::vector<std::string>& textAlignmentNameStrings();
    // Without justified.
    static const std::vector<std::string>& textAlignmentShortNameStrings();

protected:
    platform::PlistDictionary sharedPropertyList() const override;
    void readPropertyList(const platform::PlistValue& list) override;

private:
    // The stored keys in the order they are written, which are also what two paragraphs are compared by.
    static std::span<const VLDStoredField<VLDParagraph>> storedFields();

    std::uint32_t alignment = kAlignLeft;
    double firstHead = 0;
    double head = 0;
    double tail = 0;
    double spacingAfter = 0;
    double spacingBefore = 0;
    double spacing = 0;
    double maxLineHeight = 0;
    double padding = kDefaultLineFragmentPadding;
};

// The nine fields of source into target.
void copyParagraphAttributes(VLDParagraph& target, const VLDParagraph& source);

// The default paragraph for new text: the factory paragraph overlaid from "Paragraph.Tobrenn", read on
// first use; the paragraph panel replaces it through the slot.
platform::Ref<const VLDParagraph> defaultParagraph();
VLDDefaultValueSlot<VLDParagraph, VLDSettingsDefaultReader<VLDParagraph>>& defaultParagraphSlot();
