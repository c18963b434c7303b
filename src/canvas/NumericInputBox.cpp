/*
 * Puts a numeric input box on the active layer as a graphic and returns a session that forwards
 * typing, point constraints and cursor flashes to it. Closing or destroying the session takes the
 * box off the layer and redraws the place it covered.
 */
#include "canvas/NumericInputBox.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "model/GraphicController.h"
#include "model/GraphicView.h"
#include "text/VLDNumericInput.h"

using platform::Point;
using platform::Ref;

namespace {

class NumericInputSession : public PathNumericInput {
public:
    NumericInputSession(Ref<VLDNumericInput> input, VLDLayer& layer) : box(std::move(input)), home(&layer) {}
    ~NumericInputSession() override { close(); }

    std::int32_t processInputString(const std::string& characters, Point reference, Point current) override {
        return box->processInputString(characters, reference, current);
    }
    Point constrainWithPoint(Point start, Point point, VLDBezier& graphic, std::int64_t index) override {
        box->constrainWithPoint(start, &point, graphic, index);
        return point;
    }
    void flashCursor() override { box->flashCursor(); }
    void close() override {
        if (!home)
            return;
        // Bounds and view are read before the removal, so the redraw needs nothing from the box
        // afterwards.
        const platform::Rect shown = box->visibleBounds();
        const GraphicController* controller = box->graphicController();
        GraphicView* view = controller ? controller->graphicView() : nullptr;
        home->removeGraphic(*box);
        home = nullptr;
        // The negative inset grows the area by 2 on each side: a width of 10 becomes 14.
        if (view)
            view->setNeedsDisplayInRect(platform::insetRect(shown, -2, -2));
    }

private:
    Ref<VLDNumericInput> box;
    // Not owned, so the layer must outlive an open session; null once closed, which makes the
    // destructor's close after an explicit one do nothing.
    VLDLayer* home;
};

} // namespace

std::unique_ptr<PathNumericInput> openNumericInputBox(Point location, GraphicView& view) {
    // A document that is null or of another type also ends in a null result.
    auto* document = dynamic_cast<VLDDocument*>(view.graphicDocument());
    VLDLayer* layer = document ? document->activeLayer() : nullptr;
    if (!layer)
        return nullptr;
    const Ref<VLDNumericInput> box = platform::make<VLDNumericInput>(location, layer);
    document->createTagForGraphic(*box);
    layer->addGraphic(box);
    box->setGraphicDocument(document);
    view.setNeedsDisplayInRect(box->visibleBounds());
    return std::make_unique<NumericInputSession>(box, *layer);
}
