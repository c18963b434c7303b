#include "attributes/VLDParagraph.h"

#include "foundation/VLDNumberStrings.h"
#include "platform/ParagraphStyle.h"

#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;

namespace {

constexpr int kArchivePrecision = 12;
// The padding is a layout setting of whole and half points; three digits always held it.
constexpr int kPaddingPrecision = 3;
// Paragraph values closer than this are the same paragraph.
constexpr double kParagraphMatchTolerance = 0.005;

constexpr std::string_view kAlignmentNames[] = {"Left", "Right", "Center", "Justified"};

std::string_view alignmentName(std::uint32_t code) {
    // Natural alignment is written as left.
    return code < std::size(kAlignmentNames) ? kAlignmentNames[code] : kAlignmentNames[0];
}

std::uint32_t alignmentFromName(std::string_view name) {
    for (std::uint32_t code = 0; code < std::size(kAlignmentNames); ++code) {
        if (kAlignmentNames[code] == name)
            return code;
    }
    return VLDParagraph::kAlignLeft;
}

PlistValue number(int digits, double value) {
    return PlistValue::string(decimalStringWithPrecision(digits, value));
}

} // namespace

void VLDParagraph::loadFromNSParagraphStyle(const platform::ParagraphStyle& style) {
    alignment = static_cast<std::uint32_t>(style.alignment());
    firstHead = style.firstLineHeadIndent();
    head = style.headIndent();
    tail = style.tailIndent();
    spacingAfter = style.paragraphSpacing();
    spacingBefore = style.paragraphSpacingBefore();
    spacing = style.lineSpacing();
}

void VLDParagraph::loadNSParagraphStyle(platform::MutableParagraphStyle& style) const {
    style.setAlignment(alignment <= kAlignNatural ? static_cast<platform::TextAlignment>(alignment)
                                                  : platform::TextAlignment::left);
    style.setFirstLineHeadIndent(firstHead);
    style.setHeadIndent(head);
    style.setTailIndent(tail);
    style.setParagraphSpacing(spacingAfter);
    style.setParagraphSpacingBefore(spacingBefore);
    style.setLineSpacing(spacing);
    style.setTabStops({});
}

PlistValue VLDParagraph::propertyListRepresentation() const {
    PlistValue reference = archiveMatchIndex();
    if (!reference.isNull())
        return reference;
    return storePropertyList(PlistDictionary{
        {"TextAlignment", PlistValue::string(alignmentName(alignment))},
        {"FirstLineHeadIndent", number(kArchivePrecision, firstHead)},
        {"HeadIndent", number(kArchivePrecision, head)},
        {"TailIndent", number(kArchivePrecision, tail)},
        {"ParagraphSpacing", number(kArchivePrecision, spacingAfter)},
        {"ParagraphSpacingBefore", number(kArchivePrecision, spacingBefore)},
        {"LineSpacing", number(kArchivePrecision, spacing)},
        {"LineFragmentPadding", number(kPaddingPrecision, padding)},
    });
}

void VLDParagraph::loadPropertyListRepresentation(const PlistValue& reference) {
    const PlistValue resolved = resolveDictionary(reference);
    const PlistDictionary* d = resolved.asDictionary();
    if (!d)
        return;
    if (const PlistValue* v = d->find("TextAlignment"))
        alignment = alignmentFromName(v->stringValue());
    const std::pair<std::string_view, double*> fields[] = {
        {"FirstLineHeadIndent", &firstHead},
        {"HeadIndent", &head},
        {"TailIndent", &tail},
        {"ParagraphSpacing", &spacingAfter},
        {"ParagraphSpacingBefore", &spacingBefore},
        {"LineSpacing", &spacing},
        {"LineFragmentPadding", &padding},
    };
    for (const auto& [key, field] : fields) {
        if (const PlistValue* v = d->find(key)) {
            const double value = v->doubleValue();
            if (std::isfinite(value))
                *field = value;
        }
    }
}

bool VLDParagraph::targetMatches(const VLDArchiveHash& other) const {
    const auto* that = dynamic_cast<const VLDParagraph*>(&other);
    if (!that || that->alignment != alignment)
        return false;
    const double mine[] = {spacing, firstHead, head, tail, spacingAfter, spacingBefore, padding};
    const double theirs[] = {that->spacing,      that->firstHead,     that->head,   that->tail,
                             that->spacingAfter, that->spacingBefore, that->padding};
    for (std::size_t i = 0; i < std::size(mine); ++i) {
        if (!(std::fabs(mine[i] - theirs[i]) < kParagraphMatchTolerance))
            return false;
    }
    return true;
}
