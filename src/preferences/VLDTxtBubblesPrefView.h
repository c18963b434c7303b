#pragma once

#include "platform/DraggingSession.h"
#include "platform/View.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class VLDTxtBubblesPrefController;
namespace platform {
class Color;
}

// The text bubble sheet's preview: the sample bubble drawn on a plain background inside a frame, and the
// place where a graphic dragged from a drawing lends the sample its attributes. Main thread only.
class VLDTxtBubblesPrefView : public platform::View {
public:
    // What the window layer tells of a drag over the view.
    struct DragInfo {
        // The drag started in this view.
        bool fromThisView = false;
        std::vector<std::string> types;
        // The source allows copying (or any operation).
        bool sourceAllowsCopy = true;
    };

    explicit VLDTxtBubblesPrefView(const platform::Rect& frame);

    bool isFlipped() const override { return true; }
    // The one type the view takes: the program's own graphics.
    static const std::vector<std::string>& tbDragTypesAllowed();
    VLDTxtBubblesPrefController* hostTxtBubblesPrefController() const { return host; }
    void setHostTxtBubblesPrefController(VLDTxtBubblesPrefController* controller) { host = controller; }

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void drawMasterDefaultTextBubble(platform::GraphicsContext& context);
    // The label under the sample and the box it is drawn in: "Text Bubble", or "Text" when the longer
    // one is wider than the sample (the caller measures); empty without a sample or text.
    std::string labelText(double longLabelWidth) const;
    platform::Rect labelRect(platform::Size labelSize) const;

    platform::DragOperation draggingEntered(const DragInfo& drag) const;
    platform::DragOperation draggingUpdated(const DragInfo& drag) const { return draggingEntered(drag); }
    void draggingExited() {}
    bool prepareForDragOperation() const { return true; }
    bool performDragOperation() const { return true; }
    // The dropped graphics data: the first graphic goes to the controller. False when the data does not
    // read or holds no graphic; nothing changes then.
    bool concludeDragOperation(std::span<const std::uint8_t> data);
    using platform::View::concludeDragOperation;
    using platform::View::draggingUpdated;

    // The preview's colours.
    static const platform::Color& backgroundColor();
    static const platform::Color& frameColor();

private:
    VLDTxtBubblesPrefController* host = nullptr;
    // The sample's box before any move down, for the label.
    platform::Rect sampleBox;
};
