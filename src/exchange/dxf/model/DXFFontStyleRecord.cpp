/*
 * Reads a text style from its line pairs into plain values, turns those into a font attribute for
 * imported text, and writes a style back out as line pairs. A record read from a file starts with
 * values alone, while one made from text attributes starts with a DXFFont. Where a font is
 * present, export takes family, traits and last height from it and ignores the values read.
 */
#include "exchange/dxf/model/DXFFontStyleRecord.h"

#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFFont.h"
#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "foundation/VLDProgramFonts.h"

#include "platform/FontManager.h"

using platform::Ref;

namespace {

enum : std::int64_t {
    kFontFileCode = 3,
    kBigFontFileCode = 4,
    kStyleHeightCode = 40,
    kWidthFactorCode = 41,
    kLastHeightCode = 42,
    kStyleObliqueAngleCode = 50,
    kFlagsCode = 70,
    kStyleGenerationCode = 71,
    kStyleSubclassCode = 100,
    kApplicationCode = 1001,
    kFamilyCode = 1000,
    kFontTraitsCode = 1071,
};

// The family a style without one stands for.
std::string defaultFamily() {
    if (const Ref<const platform::Font> font = defaultFont())
        return font->familyName();
    return std::string(platform::Font::kDefaultFamily);
}

// Serves the function-local statics of loadStyleLinePairs. One pair object then stands in the list
// of every exported style, so a change made to it through one list would show in all of them.
Ref<DXFLinePair> shared(std::int64_t code, const char* text) {
    Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(code, text);
    made->keepForProgramLife();
    return made;
}

} // namespace

// Bold and italic stay false here whatever the font is; loadStyleLinePairs asks the font itself
// for its traits.
DXFFontStyleRecord::DXFFontStyleRecord(const platform::TextAttributes& attributes)
    : font(DXFFont::withNSAttributes(attributes)) {}

DXFFontStyleRecord::DXFFontStyleRecord(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFStyleRecord(pairs, mark) {
    // Has to follow the base constructor, which takes the pairs that readValues then walks.
    readValues();
}

DXFFontStyleRecord::~DXFFontStyleRecord() = default;

void DXFFontStyleRecord::readValues() {
    // Later pairs of a code replace earlier ones; values are read from their text whatever kind of pair
    // the reader made, so that a file writing an integer as a real still reads.
    for (const Ref<DXFLinePair>& pair : linePairsStyleRecord()) {
        const std::string& text = pair->stringLinePair();
        switch (pair->codeLinePair()) {
        case kDXFNameCode:
            setNameStyleRecord(text);
            break;
        case kFontFileCode:
            screenFontName = text;
            break;
        case kDXFHandleCode: {
            // Text that does not parse as a handle leaves the record's handle as it was, so the
            // record is still read.
            std::uint64_t value = 0;
            if (parseHandleString(&value, text, nullptr))
                setStyleRecordHandle(value);
            break;
        }
        case kStyleHeightCode:
            height = DXFFloatLinePair::doubleValue(text);
            break;
        case kWidthFactorCode:
            widthFactorValue = DXFFloatLinePair::doubleValue(text);
            break;
        case kStyleObliqueAngleCode:
            obliqueAngle = DXFFloatLinePair::doubleValue(text);
            break;
        case kFlagsCode:
            // Other bits of the value are ignored: 68 (64 + 4) gives vertical text, 64 alone does
            // not.
            vertical = (DXFIntegerLinePair::intValue(text) & kVerticalBit) != 0;
            break;
        case kStyleGenerationCode: {
            // The two bits are independent: 2 gives backwards, 4 upside-down, 6 both and 0
            // neither.
            const std::int64_t flags = DXFIntegerLinePair::intValue(text);
            backwards = (flags & kBackwardsBit) != 0;
            upsideDown = (flags & kUpsideDownBit) != 0;
            break;
        }
        case kFamilyCode:
            displayName = text;
            break;
        case kFontTraitsCode: {
            // 0x3000000 gives bold and italic, 0x2000000 bold alone. The remaining bits are
            // dropped here, and export writes just these two.
            const std::int64_t traits = DXFIntegerLinePair::intValue(text);
            bold = (traits & kBoldBit) != 0;
            italic = (traits & kItalicBit) != 0;
            break;
        }
        default:
            break;
        }
    }
}

bool DXFFontStyleRecord::matchesStyleRecord(const DXFFontStyleRecord& other) const {
    return font && other.font && font->matchesDXFFont(*other.font);
}

void DXFFontStyleRecord::setFromNSAttributes(const platform::TextAttributes* attributes,
                                             const VLDLayer* masterLayer) {
    // Attributes may be null or lack a font; both lead to the default font. If that is missing as
    // well, the record keeps its earlier font and traits.
    Ref<const platform::Font> chosen = attributes ? attributes->font() : nullptr;
    if (!chosen)
        chosen = defaultFont();
    if (!chosen)
        return;
    font = DXFFont::withNSFont(*chosen, masterLayer);
    // The traits come from the chosen platform font, so the bold and italic accessors agree with
    // it; the constructor from attributes does not fill them.
    const platform::FontTraitMask traits = platform::FontManager::traitsOfFont(*chosen);
    italic = (traits & platform::kItalicFontMask) != 0;
    bold = (traits & platform::kBoldFontMask) != 0;
}

void DXFFontStyleRecord::loadAttributes(platform::TextAttributes& attributes, double textHeight) {
    // The default family is stored in the record, not just used for this call, so
    // fontDisplayNameStyleRecord() reports it afterwards and an export without a font writes it.
    if (!displayName || displayName->empty())
        displayName = defaultFamily();
    // The size is the textHeight of the caller; the fixed height of the style is not consulted. If
    // no font resolves, attributes stays untouched.
    const Ref<DXFFont> made = DXFFont::withDisplayName(*displayName, bold, italic, textHeight);
    if (const Ref<const platform::Font> resolved = made->font())
        attributes.set(platform::kFontAttributeName, resolved);
}

void DXFFontStyleRecord::loadStyleLinePairs(DXFLinePairList& pairs, std::int32_t dxfRevision) const {
    // A style without a name writes nothing at all, not even its opening pair.
    const std::optional<std::string>& name = nameStyleRecord();
    if (!name || name->empty())
        return;
    bool isBold = bold;
    bool isItalic = italic;
    std::string family = displayName.value_or(std::string());
    std::string fontFile = screenFontName.value_or(std::string());
    double lastHeight = 0;
    // The font replaces the values as a whole: its DXF name serves as both family and font file,
    // so a font file name read earlier is not written. If the font has no DXF name, both become
    // empty.
    if (font) {
        isBold = font->boldTrait();
        isItalic = font->italicTrait();
        family = font->dxfFontName().value_or(std::string());
        fontFile = family;
        lastHeight = font->dxfSize();
    }
    static const Ref<DXFLinePair> tableRecord = shared(kStyleSubclassCode, "AcDbSymbolTableRecord");
    static const Ref<DXFLinePair> styleRecord = shared(kStyleSubclassCode, "AcDbTextStyleTableRecord");
    static const Ref<DXFLinePair> noBigFont = shared(kBigFontFileCode, "");
    static const Ref<DXFLinePair> application = shared(kApplicationCode, "ACAD");
    pairs.push_back(styleOpeningPair());
    // Handle 0 stands for a style without one, and the pair is then left out.
    if (styleRecordHandle() != 0)
        pairs.push_back(platform::make<DXFHandleLinePair>(
            kDXFHandleCode, DXFIntegerLinePair::hexString(styleRecordHandle()), nullptr));
    pairs.push_back(tableRecord);
    pairs.push_back(styleRecord);
    pairs.push_back(platform::make<DXFStringLinePair>(kDXFNameCode, *name));
    pairs.push_back(platform::make<DXFIntegerLinePair>(kFlagsCode, vertical ? kVerticalBit : 0));
    pairs.push_back(platform::make<DXFFloatLinePair>(kStyleHeightCode, height));
    pairs.push_back(platform::make<DXFFloatLinePair>(kWidthFactorCode, widthFactorValue));
    // Stays 0 for a style that has no font, since the last height is not kept when a record is
    // read.
    pairs.push_back(platform::make<DXFFloatLinePair>(kLastHeightCode, lastHeight));
    pairs.push_back(platform::make<DXFFloatLinePair>(kStyleObliqueAngleCode, obliqueAngle));
    // The bits do not overlap, so adding them is the same as combining them: both flags give 2 + 4
    // = 6.
    pairs.push_back(platform::make<DXFIntegerLinePair>(
        kStyleGenerationCode, (backwards ? kBackwardsBit : 0) + (upsideDown ? kUpsideDownBit : 0)));
    pairs.push_back(noBigFont);
    pairs.push_back(platform::make<DXFStringLinePair>(kFontFileCode, fontFile));
    // Extended data stands last in a record and belongs to the application named before it.
    const bool withTraits = dxfRevision != kDXFRevisionR12;
    // The application name is written only when something follows it. An R12 style with no family
    // ends here; for other revisions the traits pair is always written, with 0 for a plain font.
    if (family.empty() && !withTraits)
        return;
    pairs.push_back(application);
    if (!family.empty())
        pairs.push_back(platform::make<DXFStringLinePair>(kFamilyCode, family));
    if (withTraits)
        pairs.push_back(platform::make<DXFIntegerLinePair>(kFontTraitsCode, (isBold ? kBoldBit : 0) +
                                                                                (isItalic ? kItalicBit : 0)));
}
