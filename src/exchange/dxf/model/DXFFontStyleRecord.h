#pragma once

#include "exchange/dxf/model/DXFStyleRecord.h"

#include "platform/TextAttributes.h"

class DXFFont;
class VLDLayer;

// A text style: its font (the family in extended data 1000, the font file in group 3, bold and italic
// in extended data 1071), a fixed height (40, 0 when not fixed), width factor (41), oblique angle (50)
// and the backwards, upside-down (71) and vertical (70) flags. Imported text takes its font from it;
// on export it stands for one font of the drawing's texts.
class DXFFontStyleRecord : public DXFStyleRecord {
public:
    // The 1071 bits of bold and italic; the 71 bits of backwards and upside-down; the 70 bit of vertical.
    static constexpr std::int64_t kBoldBit = 0x2000000;
    static constexpr std::int64_t kItalicBit = 0x1000000;
    static constexpr std::int64_t kBackwardsBit = 2;
    static constexpr std::int64_t kUpsideDownBit = 4;
    static constexpr std::int64_t kVerticalBit = 4;

    // The style a run of exported text with these attributes stands for: its font, width factor 1.
    explicit DXFFontStyleRecord(const platform::TextAttributes& attributes);
    // Reads the record whose "STYLE" pair is at mark; mark is left at the next group-0 pair.
    DXFFontStyleRecord(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFFontStyleRecord() override;

    void loadStyleLinePairs(DXFLinePairList& pairs, std::int32_t dxfRevision) const override;

    // Whether the two fonts match; never without a font of its own.
    bool matchesStyleRecord(const DXFFontStyleRecord& other) const;
    // The font of attributes (the default font without one) sized through masterLayer's scale.
    void setFromNSAttributes(const platform::TextAttributes* attributes, const VLDLayer* masterLayer);
    // Sets the font attribute of imported text of height points in this style's family and traits.
    void loadAttributes(platform::TextAttributes& attributes, double textHeight);

    DXFFont* dxfFont() const { return font.get(); }
    const std::optional<std::string>& fontDisplayNameStyleRecord() const { return displayName; }
    const std::optional<std::string>& screenFontNameStyleRecord() const { return screenFontName; }
    double heightDXFStyleRecord() const { return height; }
    double widthFactor() const { return widthFactorValue; }
    double obliqueAngleDXFStyleRecord() const { return obliqueAngle; }
    bool boldDXFStyleRecord() const { return bold; }
    bool italicDXFStyleRecord() const { return italic; }
    bool backwardsDXFStyleRecord() const { return backwards; }
    bool upsideDownDXFStyleRecord() const { return upsideDown; }
    bool verticalDXFStyleRecord() const { return vertical; }

private:
    void readValues();

    std::optional<std::string> displayName;
    std::optional<std::string> screenFontName;
    double height = 0;
    bool upsideDown = false;
    bool backwards = false;
    bool vertical = false;
    double widthFactorValue = 1;
    double obliqueAngle = 0;
    bool bold = false;
    bool italic = false;
    platform::Ref<DXFFont> font;
};
