#pragma once

#include "text/VLDTextArea.h"

#include <cstddef>
#include <string>
#include <string_view>

// A label laid over a shape: a text attached to its containing graphic whose box spans that graphic's
// full width and sits in its vertical middle, just as tall as the text. The band is measured with a
// layout of its own (no view is involved), and natural paragraphs are set centred.
class VLDCenterText : public VLDTextArea {
public:
    static constexpr std::string_view kClassName = "VLDCenterText";
    // What an empty text's band adds to the default font size.
    static constexpr double kEmptyBandExtra = 4;
    // The band of a text that lays out no height.
    static constexpr double kNoHeightBand = 32;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    platform::Ref<VLDGraphic> copyIncludingConnections() const override;
    bool acceptsHatch() const override { return false; }
    bool acceptsParagraph() const override { return false; }
    void fitTextBox() override {}

    // Natural paragraphs become centred ones; any alignment the user chose stays.
    void setVLDContents(platform::Ref<const platform::AttributedString> value) override;
    static platform::Ref<const platform::AttributedString>
    centringNaturalParagraphs(const platform::AttributedString& text);

    // 12 for no text, else the ascender of the first character's font.
    double fontSize() const;

    // Inside a containing graphic: its full width, the text's height, centred vertically; the graphic's
    // own bounds when the text is taller. Free, it is a plain text area.
    platform::Rect hiddenBounds() const override;
    platform::Rect generateHiddenBounds() const override;
    // The band, less the stretch.
    platform::Rect layoutBounds() const override;
    // A valid band moves along.
    void moveBoundsWithVector(platform::Point vector) override;
    void startEditingWithEvent(const platform::Event* event, GraphicView& view) override;
    // The band is measured again from the typed text and the editor takes it; it never grows as a free
    // box does.
    void editorTextDidChange() override;
    // The shape beneath is redrawn with the label, and the inspected run is kept.
    void contentsChanged() override;

    // Where text dropped at point goes: after a character the point lies more than half through, at 0
    // in an empty text.
    std::size_t dropIndexAtPoint(platform::Point point) const;
    std::size_t dropCharacterIndexAtPoint(platform::Point point) const override {
        return dropIndexAtPoint(point);
    }
    // Inserts dropped text at point with undo: an attributed text keeps its attributes, a plain one
    // takes those of its neighbour (the new-text style in an empty text). False when the text cannot
    // be measured.
    bool dropTextAtPoint(platform::Ref<const platform::AttributedString> dropped, platform::Point point);
    bool dropPlainTextAtPoint(const std::string& dropped, platform::Point point);

    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    // The band measured afresh from the containing graphic.
    platform::Rect measureBand() const;

    mutable platform::Rect cachedCenterTextHiddenBounds{};
};
