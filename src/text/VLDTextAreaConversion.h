#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <string_view>
#include <vector>

class VLDGraphic;
class VLDRectangle;
class VLDTextArea;

// A text area turned into path graphics: one path graphic per drawn glyph and per overline bar, grouped
// with the text's box or joined with it so that the glyphs cut holes. Made for one conversion; holds
// nothing of its own.
class VLDTextAreaConversion {
public:
    explicit VLDTextAreaConversion(const VLDTextArea& area) : area(area) {}

    // One path graphic of the class per drawn glyph, placed as the text draws unturned and unstretched.
    // With characters given, it receives for each graphic the index of the character its glyph draws
    // (kNoCharacter for an overline bar).
    std::vector<platform::Ref<VLDGraphic>>
    convertToBezierClass(std::string_view className, std::vector<std::size_t>* characters = nullptr) const;
    static constexpr std::size_t kNoCharacter = static_cast<std::size_t>(-1);
    // A Fixed group of the box (when it draws) and graphics, stretched and turned as the text.
    std::vector<platform::Ref<VLDGraphic>>
    groupPaths(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    // A Fixed join of the box and the unfilled graphics, filled even-odd; neither stretched nor turned.
    std::vector<platform::Ref<VLDGraphic>>
    joinPaths(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    // A graphic made from this text joins its document and takes its shadow.
    void finishConvertedGraphic(VLDGraphic& graphic) const;

private:
    // A rectangle taking every attribute of this text, with its document and a fresh tag; not yet built.
    platform::Ref<VLDRectangle> boxRectangle() const;

    const VLDTextArea& area;
};
