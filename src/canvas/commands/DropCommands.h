#pragma once

#include "canvas/VLDDocumentView.h"

// Drops on the view it acts on: layers, the program's own graphics, pattern and hatch records, colours, text
// and rich text, by the drag's first type. Holds nothing but the view: make one where a command runs.
class DropCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit DropCommands(VLDDocumentView& view) : view(view) {}

    // The first type of the drag that a drop takes; none when the drag holds none.
    static std::optional<std::string> dropTypeOnPasteboard(platform::Pasteboard& drag);
    // Copy or none for a drag over point: none from this view itself; with a source that allows no copy,
    // copy only over a graphic; a drag of one properties-only graphic (or of no graphic) likewise.
    static platform::DragOperation vldDragOperation(const VLDDocumentView& view, platform::Pasteboard& drag,
                                                    platform::Point point, bool fromThisView,
                                                    bool sourceAllowsCopy);
    // The drop at point by the drag's first type; imageLocation and imageSize are the drag image's
    // bottom-left corner and size in the view, a zero size for a drag without image.
    void concludeDrop(platform::Pasteboard& drag, platform::Point point, platform::Point imageLocation,
                      platform::Size imageSize);
    // Graphics of the program's copy record added with new tags, selected, where the drag image was let go
    // (on the grid when it snaps); "Drop from another drawing". False when the record holds none.
    bool dropGraphicsWithData(const std::vector<std::uint8_t>& data, platform::Size imageSize,
                              platform::Point imageLocation, platform::Point mouse);
    // A pattern or hatch record onto the graphic under point, which becomes the only one selected;
    // "Drop Pattern" or "Drop Hatch". False over empty canvas or for data that is no record.
    bool dropFillOnGraphic(std::string_view type, const std::optional<std::vector<std::uint8_t>>& data,
                           platform::Point point);
    // A colour (the typed archive of one) as the fill of the graphic under point, which becomes the only
    // one selected, through the style panel; false over empty canvas, for data that is no colour or
    // without panels.
    bool dropColorOnGraphic(const std::optional<std::vector<std::uint8_t>>& data, platform::Point point);
    // The selected text area under point, else the topmost of the active layer; null when none.
    static platform::Ref<VLDGraphic> orderedTextUnderPoint(const VLDDocumentView& view,
                                                           platform::Point point);
    // Text goes into the text area under point where it is dropped, else into a shape taking text or a
    // new text area there; "Drop Text".
    void dropString(const std::string& text, platform::Point point);
    // Text read from RTF: into the text area under point with its attributes, else as dropString.
    void dropRichText(const platform::AttributedString& text, platform::Point point);
    // The frontmost path of the active layer whose shown annotation a drop at point lands on.
    static VLDBezier* annotationUnderPoint(const VLDDocumentView& view, platform::Point point);
    // A new 150 × 200 text area at point, fitted to its text; the selection stays as it was.
    void dropText(const std::string& text, platform::Point point);
    // An arrange tool is taken when its data is read and it would act on the selection or, with none, on
    // the graphics at point; the drop runs it there.
    static bool canDropArrangeTool(const VLDDocumentView& view, platform::Pasteboard& drag,
                                   platform::Point point);
    void dropArrangeTool(platform::Pasteboard& drag, platform::Point point);

private:
    VLDDocumentView& view;
};
