#pragma once

#include "platform/Object.h"
#include "platform/TextTab.h"

#include <vector>

namespace platform {

// Alignment values as stored: centred is 2.
enum class TextAlignment { left = 0, right = 1, center = 2, justified = 3, natural = 4 };

enum class LineBreakMode {
    byWordWrapping = 0,
    byCharWrapping = 1,
    byClipping = 2,
    byTruncatingHead = 3,
    byTruncatingTail = 4,
    byTruncatingMiddle = 5
};

class MutableParagraphStyle;

// How a paragraph is set: alignment, indents, spacing and tabs. Immutable, shared as
// Ref<const ParagraphStyle>; MutableParagraphStyle is the twin that can change.
// Indents are measured from the container's left edge; a tail indent of 0 or less counts from the right.
class ParagraphStyle : public Object {
public:
    // Twelve left tabs every 28 points and everything else zero, natural alignment, word wrapping.
    static Ref<const ParagraphStyle> defaultParagraphStyle();
    static std::vector<TextTab> defaultTabStops();

    ParagraphStyle();

    TextAlignment alignment() const { return textAlignment; }
    double firstLineHeadIndent() const { return firstHead; }
    double headIndent() const { return head; }
    double tailIndent() const { return tail; }
    double lineSpacing() const { return spacing; }
    double paragraphSpacing() const { return spacingAfter; }
    double paragraphSpacingBefore() const { return spacingBefore; }
    double lineHeightMultiple() const { return heightMultiple; }
    double minimumLineHeight() const { return minHeight; }
    // 0 means no limit.
    double maximumLineHeight() const { return maxHeight; }
    // Spacing of the implicit tab stops after the last explicit one; 0 means none.
    double defaultTabInterval() const { return tabInterval; }
    // Sorted by location.
    const std::vector<TextTab>& tabStops() const { return tabs; }
    LineBreakMode lineBreakMode() const { return breakMode; }

    Ref<MutableParagraphStyle> mutableCopy() const;
    bool isEqual(const ParagraphStyle& other) const;

protected:
    TextAlignment textAlignment = TextAlignment::natural;
    double firstHead = 0;
    double head = 0;
    double tail = 0;
    double spacing = 0;
    double spacingAfter = 0;
    double spacingBefore = 0;
    double heightMultiple = 0;
    double minHeight = 0;
    double maxHeight = 0;
    double tabInterval = 0;
    std::vector<TextTab> tabs;
    LineBreakMode breakMode = LineBreakMode::byWordWrapping;
};

// Setters reject values that are not finite and negative spacings and heights, keeping the old value.
class MutableParagraphStyle : public ParagraphStyle {
public:
    MutableParagraphStyle() = default;
    void setParagraphStyle(const ParagraphStyle& other);

    void setAlignment(TextAlignment a) { textAlignment = a; }
    void setFirstLineHeadIndent(double v);
    void setHeadIndent(double v);
    void setTailIndent(double v);
    void setLineSpacing(double v);
    void setParagraphSpacing(double v);
    void setParagraphSpacingBefore(double v);
    void setLineHeightMultiple(double v);
    void setMinimumLineHeight(double v);
    void setMaximumLineHeight(double v);
    void setDefaultTabInterval(double v);
    void setTabStops(std::vector<TextTab> stops);
    void addTabStop(const TextTab& tab);
    void removeTabStop(const TextTab& tab);
    void setLineBreakMode(LineBreakMode mode) { breakMode = mode; }
};

} // namespace platform
