/*
 * Holds the alignment, indents, spacings and padding of a paragraph and moves them between the
 * platform's paragraph style, a property list and other paragraphs. One table of stored fields
 * serves writing, reading and matching. A paragraph made plainly starts as a copy of the user's
 * default, which sits in a shared slot; the factory route goes round that default and is the base
 * for copies, for converted styles and for the default itself.
 */
#include "attributes/VLDParagraph.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "platform/ParagraphStyle.h"

#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// The padding is a layout setting of whole and half points; three digits always held it, whatever the
// archive precision.
constexpr int kPaddingPrecision = 3;
// Paragraph values closer than this are the same paragraph.
constexpr double kParagraphMatchTolerance = 0.005;

// Natural alignment shares the name of left, so it is written as left and reads back as left.
constexpr VLDCodeName kAlignmentNames[] = {
    {VLDParagraph::kAlignLeft, "Left"},     {VLDParagraph::kAlignRight, "Right"},
    {VLDParagraph::kAlignCenter, "Center"}, {VLDParagraph::kAlignJustified, "Justified"},
    {VLDParagraph::kAlignNatural, "Left"},
};
constexpr VLDCodeNameTable kAlignmentTable(kAlignmentNames, VLDParagraph::kAlignLeft);

// Takes the first count names of kAlignmentNames, so count must not exceed its five entries.
// Natural stands last in that table, which keeps its second "Left" out of lists of three or four.
std::vector<std::string> localizedAlignmentNames(std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(localizedAppString(kAlignmentNames[i].name));
    return names;
}

} // namespace

// Asks for the user's default, so it must not run while that default is still being made;
// initDefaultDefault is the way round it.
VLDParagraph::VLDParagraph(OwnedByRef owned) : VLDStoredSettings(owned) {
    copyParagraphAttributes(*this, *defaultParagraph());
}

// The tag selects the constructor that does not consult defaultParagraph().
Ref<VLDParagraph> VLDParagraph::initDefaultDefault() {
    return makeArchiveTarget<VLDParagraph>(FactoryTag{});
}

// No style gives the user's default paragraph. With a style, the factory paragraph is the base, so
// nothing of the user's default mixes with the style's values.
Ref<VLDParagraph> VLDParagraph::initWithParagraphStyle(const platform::ParagraphStyle* style) {
    if (!style)
        return makeArchiveTarget<VLDParagraph>();
    Ref<VLDParagraph> paragraph = initDefaultDefault();
    paragraph->loadFromNSParagraphStyle(*style);
    // A paragraph style carries no padding, so loadFromNSParagraphStyle leaves the factory value,
    // which is replaced here.
    paragraph->padding = 0;
    return paragraph;
}

// Starts from the factory paragraph because the plain constructor would ask for the very default
// being made here. A null dictionary leaves the factory values as the default.
Ref<const VLDParagraph> VLDParagraph::defaultFromStoredDictionary(const PlistValue& stored) {
    Ref<VLDParagraph> paragraph = initDefaultDefault();
    if (!stored.isNull())
        paragraph->loadPropertyListRepresentation(stored);
    return paragraph;
}

// The factory base is just a cheap start without a look at the user's default;
// copyParagraphAttributes then overwrites its attributes.
Ref<VLDParagraph> VLDParagraph::copy() const {
    Ref<VLDParagraph> copied = initDefaultDefault();
    copyParagraphAttributes(*copied, *this);
    return copied;
}

void VLDParagraph::loadFromNSParagraphStyle(const platform::ParagraphStyle& style) {
    // The code is taken over as a number, so the kAlign constants must keep the same numbers as
    // platform::TextAlignment; loadNSParagraphStyle casts back the same way.
    alignment = static_cast<std::uint32_t>(style.alignment());
    setFirstLineHeadIndent(style.firstLineHeadIndent());
    setHeadIndent(style.headIndent());
    setTailIndent(style.tailIndent());
    setParagraphSpacing(style.paragraphSpacing());
    setParagraphSpacingBefore(style.paragraphSpacingBefore());
    setLineSpacing(style.lineSpacing());
    setMaximumLineHeight(style.maximumLineHeight());
}

void VLDParagraph::loadNSParagraphStyle(platform::MutableParagraphStyle& style) const {
    // The stored code may be any unsigned number, for instance from the setter. One above
    // kAlignNatural is given to the style as left, and the paragraph keeps its own code.
    style.setAlignment(alignment <= kAlignNatural ? static_cast<platform::TextAlignment>(alignment)
                                                  : platform::TextAlignment::left);
    style.setFirstLineHeadIndent(firstHead);
    style.setHeadIndent(head);
    style.setTailIndent(tail);
    style.setParagraphSpacing(spacingAfter);
    style.setParagraphSpacingBefore(spacingBefore);
    style.setLineSpacing(spacing);
    style.setMaximumLineHeight(maxLineHeight);
    // Tab stops are applied separately, from the text's tab sets.
    style.setTabStops({});
}

// Makes a new style at each call, so the caller may change it without touching the paragraph. The
// padding is not part of it.
Ref<platform::MutableParagraphStyle> VLDParagraph::paragraphStyle() const {
    auto style = platform::make<platform::MutableParagraphStyle>();
    loadNSParagraphStyle(*style);
    return style;
}

// An attribute added to the class needs an entry here to be saved and compared, and a line in
// copyParagraphAttributes to be copied.
std::span<const VLDStoredField<VLDParagraph>> VLDParagraph::storedFields() {
    using Field = VLDStoredField<VLDParagraph>;
    // Shared form of the plain numbers. With a tolerance of 0.005, indents of 12 and 12.004 match
    // while 12 and 12.01 do not. Matching does not chain: 0 matches 0.004 and 0.004 matches 0.008,
    // but 0 does not match 0.008.
    static constexpr auto real = [](std::string_view key, double VLDParagraph::*member) {
        return Field::real(key, member).asFiniteReal().matchedWithin(kParagraphMatchTolerance);
    };
    static constexpr Field fields[] = {
        // Always written, as left when the code has no name; read only from a text.
        Field::custom(
            "TextAlignment",
            [](const VLDParagraph& p, PlistDictionary& list, std::string_view key) {
                // Passing false selects the unlocalised names here and in the reader below, so a
                // saved paragraph does not depend on the user's language. Natural and left are
                // written alike, yet the comparison at the end of this field still tells them
                // apart.
                list.set(std::string(key),
                         PlistValue::string(textAlignmentName(p.alignment, false).value_or("Left")));
            },
            [](VLDParagraph& p, const PlistValue& list, std::string_view key) {
                // A missing or non-text value leaves the alignment the paragraph already has.
                if (const std::string* name = list[key].asString())
                    p.alignment = textAlignmentFromString(*name, false);
            },
            [](const VLDParagraph& a, const VLDParagraph& b) { return a.alignment == b.alignment; }),
        real("FirstLineHeadIndent", &VLDParagraph::firstHead),
        real("HeadIndent", &VLDParagraph::head),
        real("TailIndent", &VLDParagraph::tail),
        real("ParagraphSpacing", &VLDParagraph::spacingAfter),
        real("ParagraphSpacingBefore", &VLDParagraph::spacingBefore),
        real("LineSpacing", &VLDParagraph::spacing),
        // Written only where a line is cut, so every other paragraph keeps the form it always had.
        Field::real("MaximumLineHeight", &VLDParagraph::maxLineHeight)
            .asLength()
            .matchedWithin(kParagraphMatchTolerance)
            .writtenWhen([](const VLDParagraph& p) { return p.maxLineHeight > 0; }),
        real("LineFragmentPadding", &VLDParagraph::padding).withPrecision(kPaddingPrecision),
    };
    return fields;
}

PlistDictionary VLDParagraph::sharedPropertyList() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return list;
}

void VLDParagraph::readPropertyList(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

// The cast gives null for an object of another class, and the && then ends the test before any
// field is read.
bool VLDParagraph::targetMatches(const VLDArchiveHash& other) const {
    const auto* that = dynamic_cast<const VLDParagraph*>(&other);
    return that && storedFieldsMatch(storedFields(), *this, *that);
}

std::string VLDParagraph::textAlignSubmenuTitle() {
    return localizedAppString("Align");
}

std::optional<std::string> VLDParagraph::textAlignmentName(std::uint32_t code, bool localize) {
    return kAlignmentTable.name(code, localize);
}

std::uint32_t VLDParagraph::textAlignmentFromString(std::string_view name, bool localize) {
    return static_cast<std::uint32_t>(kAlignmentTable.fromString(name, localize));
}

// Left, right, centre and justified, in table order. The list is localised at the first call and
// kept, so a later change of language does not show in it.
const std::vector<std::string>& VLDParagraph::textAlignmentNameStrings() {
    static const std::vector<std::string> names = localizedAlignmentNames(4);
    return names;
}

// The same list without justified, the fourth entry of the table.
const std::vector<std::string>& VLDParagraph::textAlignmentShortNameStrings() {
    static const std::vector<std::string> names = localizedAlignmentNames(3);
    return names;
}

// Sets all nine attributes, so nothing of the target's earlier state is left among them. The plain
// constructor and copy() both rely on that: an attribute left out here would keep its initial
// value in new paragraphs and in copies.
void copyParagraphAttributes(VLDParagraph& target, const VLDParagraph& source) {
    target.setVLDTextAlignment(source.vldTextAlignment());
    target.setFirstLineHeadIndent(source.firstLineHeadIndent());
    target.setHeadIndent(source.headIndent());
    target.setTailIndent(source.tailIndent());
    target.setParagraphSpacing(source.paragraphSpacing());
    target.setParagraphSpacingBefore(source.paragraphSpacingBefore());
    target.setLineSpacing(source.lineSpacing());
    target.setMaximumLineHeight(source.maximumLineHeight());
    target.setLineFragmentPadding(source.lineFragmentPadding());
}

// Made at the first call and shared from then on. It uses its own reader type, unlike the slots of
// the other attribute defaults that name just the value type.
VLDDefaultValueSlot<VLDParagraph, VLDSettingsDefaultReader<VLDParagraph>>& defaultParagraphSlot() {
    static VLDDefaultValueSlot<VLDParagraph, VLDSettingsDefaultReader<VLDParagraph>> slot(
        kParagraphDefaultsKey);
    return slot;
}

// Returns what the slot holds now. Plainly made paragraphs copy from it once, so a default
// replaced later does not alter paragraphs that already exist.
Ref<const VLDParagraph> defaultParagraph() {
    return defaultParagraphSlot().value();
}
