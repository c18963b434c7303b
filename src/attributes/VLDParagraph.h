#pragma once

#include "foundation/VLDArchiveStoreTargetO.h"

#include "platform/Object.h"

#include <cstdint>

namespace platform {
class ParagraphStyle;
class MutableParagraphStyle;
} // namespace platform

// The paragraph attributes of a text: alignment, the three indents, the spacing after and before a
// paragraph, the line spacing and the line fragment padding of its container. Converts to and from the
// platform's paragraph style and is kept once in the archive store.
class VLDParagraph : public VLDArchiveStoreTargetO {
public:
    // Alignment codes, the platform's text alignments.
    static constexpr std::uint32_t kAlignLeft = 0;
    static constexpr std::uint32_t kAlignRight = 1;
    static constexpr std::uint32_t kAlignCenter = 2;
    static constexpr std::uint32_t kAlignJustified = 3;
    static constexpr std::uint32_t kAlignNatural = 4;
    static constexpr double kDefaultLineFragmentPadding = 5.0;

    explicit VLDParagraph(OwnedByRef owned) : VLDArchiveStoreTargetO(owned) {}

    std::string_view className() const override { return "VLDParagraph"; }

    // Alignment, indents and spacings from style; the padding, which a style does not carry, stays.
    void loadFromNSParagraphStyle(const platform::ParagraphStyle& style);
    // Sets style's alignment, indents and spacings from the receiver and removes all its tab stops.
    void loadNSParagraphStyle(platform::MutableParagraphStyle& style) const;

    std::uint32_t vldTextAlignment() const { return alignment; }
    void setVLDTextAlignment(std::uint32_t code) { alignment = code; }
    double firstLineHeadIndent() const { return firstHead; }
    void setFirstLineHeadIndent(double v) { firstHead = v; }
    double headIndent() const { return head; }
    void setHeadIndent(double v) { head = v; }
    double tailIndent() const { return tail; }
    void setTailIndent(double v) { tail = v; }
    double paragraphSpacing() const { return spacingAfter; }
    void setParagraphSpacing(double v) { spacingAfter = v; }
    double paragraphSpacingBefore() const { return spacingBefore; }
    void setParagraphSpacingBefore(double v) { spacingBefore = v; }
    double lineSpacing() const { return spacing; }
    void setLineSpacing(double v) { spacing = v; }
    double lineFragmentPadding() const { return padding; }
    void setLineFragmentPadding(double v) { padding = v; }

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& reference) override;
    // The same alignment, and every other field within 0.005.
    bool targetMatches(const VLDArchiveHash& other) const override;

private:
    std::uint32_t alignment = kAlignLeft;
    double firstHead = 0;
    double head = 0;
    double tail = 0;
    double spacingAfter = 0;
    double spacingBefore = 0;
    double spacing = 0;
    double padding = kDefaultLineFragmentPadding;
};
