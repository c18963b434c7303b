#pragma once

#include "canvas/VLDTransferApplication.h"
#include "panels/VLDGraphicPanel.h"

// The hand-over of a library graphic's attributes: each value is put, with undo, into every graphic
// selected in the drawing the graphic arrives in; crossovers and brushes go through their panels. A library
// graphic's annotation and dimension are not handed over yet; pasted annotations and dimensions go through
// the annotate and dimension panels. Installed by the application.
class VLDTransferPanels : public VLDGraphicPanel, public TransferPanels {
public:
    VLDTransferPanels() = default;

    void applyGradientFill(TransferDrawing& drawing,
                           const platform::Ref<const VLDGradientFill>& value) override;
    void applyPattern(TransferDrawing& drawing, const platform::Ref<const VLDPattern>& value) override;
    void applyGraphicStyle(TransferDrawing& drawing,
                           const platform::Ref<const VLDGraphicStyle>& value) override;
    void applyGraphicStyleParameter(TransferDrawing& drawing,
                                    const TransferStyleParameter& parameter) override;
    void applyDashPattern(TransferDrawing& drawing,
                          const platform::Ref<const VLDDashPattern>& value) override;
    void applyArrow(TransferDrawing& drawing, const platform::Ref<const VLDArrow>& value) override;
    void applyShadow(TransferDrawing& drawing, const platform::Ref<const VLDShadow>& value) override;
    std::optional<bool> applyCrossOverFromGraphic(TransferDrawing& drawing,
                                                  const VLDGraphic& source) override;
    std::optional<bool> applyAnnotationFromGraphic(TransferDrawing&, const VLDGraphic&) override {
        return std::nullopt;
    }
    std::optional<bool> applyDimensionFromGraphic(TransferDrawing&, const VLDGraphic&) override {
        return std::nullopt;
    }
    void applyBrushFromGraphic(TransferDrawing& drawing, const VLDGraphic& source) override;
    void applyAnnotation(TransferDrawing& drawing, const platform::Ref<VLDAnnotation>& value) override;
    void applyDimension(TransferDrawing& drawing, const platform::Ref<VLDDimension>& value) override;
    void pasteAnnotationText(TransferDrawing& drawing, const platform::AttributedString& text) override;
    void changeDimensionReport(TransferDrawing& drawing, std::string_view name) override;
    // A factory crossover (off) and the factory brush ("None").
    void resetCrossOver(VLDGraphic& graphic) override;
    void resetBrush(VLDGraphic& graphic) override;
    bool answersDimension(const VLDGraphic&) const override { return false; }
    bool styleLengthsInMillimetres() const override;
    platform::Ref<const VLDGraphicStyle> defaultGraphicStyle() const override;
    platform::Ref<const VLDGradientFill> defaultGradientFill() const override;
    platform::Ref<const VLDArrow> defaultArrow() const override;
    void setDefaultArrow(const platform::Ref<const VLDArrow>& value) override;

protected:
    Graphics selectedGraphicsOfDrawing() const override;

private:
    // Runs apply on each selected graphic of the drawing, which the panel acts on meanwhile.
    void onSelection(TransferDrawing& drawing,
                     const std::function<void(const platform::Ref<VLDGraphic>&)>& apply);

    // Puts value into each selected graphic that accepts it.
    template <typename Value>
    void applyValue(TransferDrawing& drawing, const platform::Ref<const Value>& value,
                    bool (VLDGraphic::*accepts)() const, Accessors<Value> accessors);

    TransferDrawing* current = nullptr;
};
