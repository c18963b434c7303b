#pragma once

#include "exchange/dxf/model/DXFTextEntity.h"

#include "platform/Color.h"

#include <cstdint>
#include <string>
#include <vector>

// An MTEXT record: formatted text in a reference rectangle (41 wide) attached to its insertion point by
// one of nine points (71), its text in pieces of 250 bytes (every code 3, then code 1). Read into a
// text graphic; made from a text graphic's styled string, it writes itself.
class DXFMTextEntity : public DXFTextEntity {
public:
    // The most bytes one text pair holds.
    static constexpr std::size_t kMaxPieceBytes = 250;
    // The background mask reaches this far beyond the text, in text heights.
    static constexpr double kMaskBorder = 1.15;
    // A longer text is cut here, and the import report says so: laying a text out takes some hundred
    // bytes a character, so one huge text would need far more memory than its file.
    static constexpr std::size_t kMaxTextBytes = 65536;

    DXFMTextEntity(const DXFLinePairList& pairs, std::size_t* mark);
    // The export record of graphic at (x, y) in DXF units: a box textBoxWidth wide turned by angle
    // (radians, DXF's sense), its text, the text height in DXF units, and a background mask colour
    // (null for none) matched against colours.
    DXFMTextEntity(VLDGraphic& graphic, double x, double y, double textBoxWidth, double angle,
                   platform::Ref<DXFAttributedString> text, platform::Ref<const platform::Color> maskColor,
                   double baseTextHeight, DXFHandleRegistry& registry,
                   const DXFExportColorTable* colours = nullptr);
    ~DXFMTextEntity() override;

    platform::Rect dxfBounds() const override;
    void crosslinkTextAttributes(const DXFHeaderSection& header, const DXFStyleTable* styleTable) override;
    void loadEntityLinePairs() override;

    double refRectangleWidth() const { return refWidth; }
    std::int64_t attachmentPoint() const { return attachment; }

    // The report's words for a text cut to kMaxTextBytes.
    static std::string cutTextKind();
    // A text value cut into pieces of at most maxBytes, never inside a character or a formatting code
    // (unless a code alone is longer than a piece).
    static std::vector<std::string> mtextPieces(const std::string& value,
                                                std::size_t maxBytes = kMaxPieceBytes);

protected:
    bool placesByBaseline() const override { return false; }
    platform::Rect anchoredBounds(VLDTextArea& area, const platform::Rect& bounds) const override;

private:
    double refWidth = 0;
    std::int64_t attachment = 1;
    double boxWidth = 0;
    platform::Ref<const platform::Color> mask;
    const DXFExportColorTable* exportColours = nullptr;
};
