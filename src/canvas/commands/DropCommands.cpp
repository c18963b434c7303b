// The drawing view as a drop target: layers go in through the layers table, graphics from another drawing
// land where their drag image was let go, patterns, hatches and colours go onto the graphic under the
// pointer, text into the text under it or into a new text area, files, PDF and images at the drop point.
#include "canvas/commands/DropCommands.h"

#include "canvas/VLDDocumentView.h"

#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDTransfer.h"
#include "canvas/VLDTransferApplication.h"
#include "canvas/commands/ForeignContentCommands.h"
#include "canvas/commands/PasteCommands.h"
#include "canvas/commands/PasteTagCensus.h"
#include "canvas/commands/TextInsertionCommands.h"
#include "canvas/pasteboard/CanvasPasteboardHooks.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDLayersPasteboard.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicGridPair.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "shapes/PathAnnotation.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaDrops.h"
#include "text/VLDTextAreaSettings.h"

#include "platform/ArchiveStream.h"
#include "platform/Color.h"
#include "platform/MutableAttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RichText.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::DragOperation;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

using Data = std::vector<std::uint8_t>;

// A drop snap smaller than this is rounding, not a move.
constexpr double kDropSnapSlack = 1e-4;
// A dropped text that lands on no text starts as a text area of this size at the drop point.
constexpr Size kDroppedTextSize{150, 200};

// The types a drop looks at, the preferred first.
std::vector<std::string> dropTypes() {
    // Order decides the drop: the first type here that the drag offers is the one used. Text
    // offered both as a string and as RTF goes in as the plain string, and copied graphics win
    // over a PDF offered alongside them.
    std::vector<std::string> types;
    for (const std::string_view type :
         {kLayersPasteboardType, kCopyPasteboardType, kArrangeToolPasteboardType, kPatternPasteboardType,
          kHatchPasteboardType, kColorPasteboardType, platform::kPasteboardTypeFileURL,
          platform::kPasteboardTypeURL, platform::kPasteboardTypeString, platform::kPasteboardTypeRTF,
          platform::kPasteboardTypePDF, kBezierPathPasteboardType})
        types.emplace_back(type);
    // Image types come last and have no branch of their own in concludeDrop, whose final else
    // reads whatever is left as image data. A type added to this list needs its own branch there,
    // or its bytes are taken for an image.
    for (const std::string_view type : kReadableImagePasteboardTypes)
        types.emplace_back(type);
    return types;
}

// Nothing comes back for absent data, for data that does not parse and for a list whose root is
// not a dictionary, so callers test one optional for all three.
std::optional<platform::PlistValue> dictionaryOf(const std::optional<Data>& data) {
    platform::PlistValue list;
    if (!data || !platform::PropertyListSerialization::propertyListFromData(*data, &list, nullptr, nullptr) ||
        !list.isDictionary())
        return std::nullopt;
    return list;
}

// One step of a drop's movement, used for the placing vector and again for the grid snap. The
// graphic is told of the vector only after it has moved by it, and didChange comes last, when its
// position is final.
void moveDropped(VLDGraphic& graphic, Point vector) {
    graphic.moveBy(vector);
    graphic.didMoveWithVector(vector);
    graphic.didChange();
}

} // namespace

std::optional<std::string> DropCommands::dropTypeOnPasteboard(platform::Pasteboard& drag) {
    return drag.availableTypeFromArray(dropTypes());
}

// Answers while the drag is still moving and changes nothing in the drawing. Tests run from cheap
// to costly: copied graphics are decoded only when neither the type nor the source's permission
// has settled the answer.
DragOperation DropCommands::vldDragOperation(const VLDDocumentView& view, platform::Pasteboard& drag,
                                             Point point, bool fromThisView, bool sourceAllowsCopy) {
    // A drag that began in this view is refused here, whatever it carries.
    if (fromThisView || view.document() == nullptr)
        return DragOperation::none;
    const std::optional<std::string> type = dropTypeOnPasteboard(drag);
    if (!type)
        return DragOperation::none;
    // Arrange tools are settled by their own test before the graphic under the pointer is looked
    // for, so neither that graphic nor sourceAllowsCopy has a say in them.
    if (*type == kArrangeToolPasteboardType)
        return canDropArrangeTool(view, drag, point) ? DragOperation::copy : DragOperation::none;
    const bool overGraphic = view.hitTesting().orderedGraphicUnderPoint(point) != nullptr;
    // A colour goes only onto a graphic.
    if (!sourceAllowsCopy || *type == kColorPasteboardType)
        return overGraphic ? DragOperation::copy : DragOperation::none;
    // The remaining types are accepted on their name alone, over empty canvas too. A pattern or
    // hatch let go where no graphic lies is turned down later, by dropFillOnGraphic.
    if (*type != kCopyPasteboardType)
        return DragOperation::copy;
    const std::optional<Data> data = drag.dataForType(*type);
    const Graphics graphics = data ? view.document()->pasteData().graphicsFromDocumentDictionary(
                                         view.document()->pasteData().copeePasteDictionaryFromData(&*data))
                                   : Graphics();
    // A lone graphic may be only the carrier of a transfer of properties. Those need a graphic to
    // go onto, so the pointer must be over one; two or more graphics are always taken as graphics
    // to add.
    if (graphics.size() == 1) {
        const Ref<VLDTransfer>& transfer = graphics.front()->vldTransfer();
        if (transfer && transfer->propertiesOnlyTransfer())
            return overGraphic ? DragOperation::copy : DragOperation::none;
    }
    if (graphics.empty())
        return overGraphic ? DragOperation::copy : DragOperation::none;
    return DragOperation::copy;
}

// Carries out the drop for the one type dropTypeOnPasteboard prefers, and tries no second type
// when that one's data is missing or unusable. point is where the mouse let go; imageLocation and
// imageSize describe the drag image and matter only to copied graphics.
void DropCommands::concludeDrop(platform::Pasteboard& drag, Point point, Point imageLocation,
                                Size imageSize) {
    const std::optional<std::string> type = dropTypeOnPasteboard(drag);
    if (!type || view.document() == nullptr)
        return;
    if (*type == kLayersPasteboardType) {
        PasteCommands(view).pasteLayersFromPasteboard(drag);
    } else if (*type == kCopyPasteboardType) {
        if (const std::optional<Data> data = drag.dataForType(*type))
            dropGraphicsWithData(*data, imageSize, imageLocation, point);
    } else if (*type == kColorPasteboardType) {
        dropColorOnGraphic(drag.dataForType(*type), point);
    } else if (*type == kArrangeToolPasteboardType) {
        dropArrangeTool(drag, point);
    } else if (*type == kPatternPasteboardType || *type == kHatchPasteboardType) {
        dropFillOnGraphic(*type, drag.dataForType(*type), point);
    } else if (*type == platform::kPasteboardTypeFileURL || *type == platform::kPasteboardTypeURL) {
        // The action is named only when something went in. The text branches below leave naming to
        // the methods they call, since the name depends on where the text lands.
        if (ForeignContentCommands(view).insertURLs(linesOnPasteboard(drag, *type), point))
            view.setUndoActionName(localizedAppString("Drop File"));
    } else if (*type == platform::kPasteboardTypeString) {
        if (const std::optional<std::string> text = drag.stringForType(*type))
            dropString(*text, point);
    } else if (*type == platform::kPasteboardTypeRTF) {
        if (const std::optional<std::string> rtf = drag.stringForType(*type))
            if (const Ref<platform::AttributedString> text = platform::attributedStringFromRTF(*rtf, nullptr))
                dropRichText(*text, point);
    } else if (*type == platform::kPasteboardTypePDF) {
        const std::optional<Data> data = drag.dataForType(*type);
        if (data && ForeignContentCommands(view).buildMultiPagePDFWithData(*data, point))
            view.setUndoActionName(localizedAppString("Paste"));
    } else if (*type == kBezierPathPasteboardType) {
        if (ForeignContentCommands(view).makeNewBezierFromPasteboard(drag, point))
            view.setUndoActionName(localizedAppString("Drop from arrow view"));
    } else {
        if (const std::optional<Data> data = drag.dataForType(*type))
            ForeignContentCommands(view).makeNewImageFromTIFFData(*data, point);
        view.setUndoActionName(localizedAppString("Drop Image"));
    }
    // Reached after each branch, whether or not it changed anything, so the methods called above
    // need not flush the panels themselves.
    flushDeferredPanelSync();
}

bool DropCommands::canDropArrangeTool(const VLDDocumentView& view, platform::Pasteboard& drag, Point point) {
    CanvasArrangeTools* tools = canvasArrangeTools();
    const std::optional<Data> data = drag.dataForType(kArrangeToolPasteboardType);
    const std::optional<std::int64_t> tag =
        tools && data ? tools->arrangeToolTagWithData(*data) : std::nullopt;
    // The optional itself is tested, not the number in it, so a tag of 0 counts as a tag. It is
    // empty when there are no arrange tools, no data or no tag in the data.
    return tag && tools->canDropArrangeToolWithTag(*tag, view, point);
}

void DropCommands::dropArrangeTool(platform::Pasteboard& drag, Point point) {
    CanvasArrangeTools* tools = canvasArrangeTools();
    const std::optional<Data> data = drag.dataForType(kArrangeToolPasteboardType);
    const std::optional<std::int64_t> tag =
        tools && data ? tools->arrangeToolTagWithData(*data) : std::nullopt;
    // Asked again at the drop point, because the answer given during the drag held for the
    // pointer's position at that time.
    if (tag && tools->canDropArrangeToolWithTag(*tag, view, point))
        tools->dropArrageToolActionWithTag(*tag, view, point);
}

// Adds the decoded graphics where they stood in the source, measures them, then moves them all by
// one vector so they land under their drag image. The order matters: the vector needs bounds taken
// after adding, which may replace graphics. False means nothing was decoded or there is no
// document.
bool DropCommands::dropGraphicsWithData(const Data& data, Size imageSize, Point imageLocation, Point mouse) {
    if (view.document() == nullptr)
        return false;
    Graphics graphics = view.document()->pasteData().graphicsFromDocumentDictionary(
        view.document()->pasteData().copeePasteDictionaryFromData(&data));
    if (graphics.empty())
        return false;
    // Measured before transfers or adding can replace the graphics, as this size is what the drag
    // image is compared with below.
    const Rect before = view.document()->graphicBounds().hiddenBoundsForGraphics(graphics, false);
    // A zoom of 200 percent gives 2; a zoom of zero or less counts as 1, so that it cannot
    // collapse or mirror the offset.
    const double zoom = view.document()->zoomPercent() > 0 ? view.document()->zoomPercent() / 100 : 1;
    // Drawing units per unit of the drag image, taken along the image's longer side: graphics 100
    // wide under an image 200 by 100 give 0.5. An image no more than 1 wide or high leaves it at
    // 1, which also keeps a zero size out of the division.
    double scale = 1;
    if (imageSize.width > 1 && imageSize.height > 1)
        scale = imageSize.width > imageSize.height ? before.size.width / imageSize.width
                                                   : before.size.height / imageSize.height;
    PasteCommands(view).newPasteIDsWithArray(graphics);
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    // Here the carrier is never added to the document: its properties go to what lies at the mouse
    // point, and the method returns before the selection is cleared or anything is moved.
    if (const Ref<VLDTransfer>& first = graphics.front()->vldTransfer();
        graphics.size() == 1 && first && first->propertiesOnlyTransfer()) {
        if (drawing)
            VLDTransferApplication(*first, *drawing).dropTransferFromGraphic(*graphics.front(), mouse);
        return true;
    }
    // One active transfer sends the whole list through transferredGraphics. Its result replaces
    // the list, so everything from here on works on what came back.
    if (drawing && std::any_of(graphics.begin(), graphics.end(), [](const Ref<VLDGraphic>& graphic) {
            return graphic->vldTransfer() && graphic->vldTransfer()->activeTransfer();
        }))
        graphics = PasteCommands(view).transferredGraphics(graphics, *drawing, false);
    // Many graphics are selected one by one below: the panels and menus that follow the selection are held
    // off meanwhile, as a paste holds them, and follow it once at the end; each selection would otherwise
    // go over the whole selection again.
    const bool heldOff = graphics.size() >= PasteCommands::kHoldOffCount && window != nullptr;
    // Paired with the pop below under the same flag. A return added between the two would leave
    // the window holding off its panels.
    if (heldOff)
        window->pushWithUndoHoldOffSync(kHoldOffBoth);
    view.clearSelection();
    // Open only around the adding loop: sized for the graphics about to come in and closed as soon
    // as the last one is added.
    PasteTagCensus census(*view.document(), graphics.size());
    // Taken by reference, since a graphic swapped on being added has to be written back into the
    // list; the move, the selection and the redraw below must reach the one that is in the
    // document.
    for (Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic->travelingScaleDictionary().isNull()) {
            // A null answer keeps the graphic already in the list.
            if (Ref<VLDGraphic> replaced = view.document()->addGraphicAllowSwap(graphic))
                graphic = replaced;
        } else {
            view.document()->addGraphic(graphic);
        }
        // Cleared once the graphic is in, so the scale it travelled with does not stay on it. The
        // bounds are then regenerated before the measuring below reads them.
        graphic->setTravelingScaleDictionary({});
        graphic->generateAllBounds();
        graphic->didChange();
    }
    census.close();
    const Rect bounds = view.document()->graphicBounds().hiddenBoundsForGraphics(graphics, false);
    // Set before the first move and cleared after the last one of the loop below, and cleared only
    // if this call reported setting them.
    const bool locked = view.selectionDrag().setMoveConnectionLocksWithGraphics(graphics);
    // Offset from the mouse to the graphics' origin corner. With zoom 2, scale 0.5, an image 200
    // by 100 at (280, 330) and the mouse at (300, 300): x is -20 × 0.5 × 2 = -20, and y is (30 × 2
    // - 100) × 0.5 = -20. The image's height is taken off because its location is the corner at
    // the other end vertically.
    const Point offset{(imageLocation.x - mouse.x) * scale * zoom,
                       ((imageLocation.y - mouse.y) * zoom - imageSize.height) * scale};
    // Brings the origin of the common bounds to mouse plus offset, (280, 280) in that example,
    // wherever the graphics stood in their source drawing.
    const Point vector{mouse.x - bounds.origin.x + offset.x, mouse.y - bounds.origin.y + offset.y};
    for (const Ref<VLDGraphic>& graphic : graphics) {
        moveDropped(*graphic, vector);
        view.selectGraphic(graphic);
        graphic->snapConnectorEnds();
    }
    if (locked)
        view.selectionDrag().clearMoveConnectionLocksWithGraphics(graphics);
    if (GraphicGridPair* grid = view.document()->gridPair(); grid && grid->snapsToGrid()) {
        Point snap{};
        // The snap is worked out for the first graphic alone and applied to all, which keeps the
        // distances between them; snapping each by itself would pull the group apart.
        grid->snapVectorPointer(&snap, view.selectionDrag().gridReferencePoint(*graphics.front()),
                                *graphics.front(), 0);
        if (std::abs(snap.x) > kDropSnapSlack || std::abs(snap.y) > kDropSnapSlack)
            for (const Ref<VLDGraphic>& graphic : graphics)
                moveDropped(*graphic, snap);
        // A second pass once every graphic is at its final place, as a connector's end may depend
        // on a graphic that comes later in the list.
        for (const Ref<VLDGraphic>& graphic : graphics)
            graphic->snapConnectorEnds();
    }
    view.onScreen().addOnScreenGraphics(graphics);
    if (heldOff)
        window->popWithUndoHoldOffSync();
    // Checked after this method's own hold-off is popped, so only one still held by somebody else
    // keeps the notifications back.
    if (window == nullptr || !window->anyHoldOffSync()) {
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        center.postNotificationName(kGraphicDidChangeNotification, view.document());
        center.postNotificationName(kGraphicViewSelectionDidChangeNotification, &view);
    }
    view.setNeedsDisplayInRect(view.document()->graphicBounds().selectedBoundsForGraphics(graphics));
    view.setUndoActionName(localizedAppString("Drop from another drawing"));
    return true;
}

// Puts the hatch or pattern in data on the topmost hit at point and makes that graphic the
// selection. Any type other than the hatch type is read as a pattern, so callers pass only those
// two.
bool DropCommands::dropFillOnGraphic(std::string_view type, const std::optional<Data>& data, Point point) {
    const Ref<VLDGraphic> target = view.hitTesting().orderedGraphicUnderPoint(point);
    const std::optional<platform::PlistValue> list = dictionaryOf(data);
    if (!target || !list || view.document() == nullptr)
        return false;
    view.clearSelection();
    view.selectGraphic(target);
    platform::UndoManager* undo = view.document()->undoManager();
    target->willChange();
    if (type == kHatchPasteboardType) {
        if (!target->acceptsHatch())
            return false;
        // The former hatch is held by the undo block through its own reference, as is the target,
        // so both live as long as the undo step that puts the hatch back.
        const Ref<const VLDHatch> before = target->graphicHatch();
        target->setGraphicHatch(VLDHatch::withImmutablePropertyList(*list));
        undo->registerUndo(target.get(), [target, before] {
            target->willChange();
            target->setGraphicHatch(before);
            target->didChange();
        });
        view.setUndoActionName(localizedAppString("Drop Hatch"));
    } else {
        if (!target->acceptsPattern())
            return false;
        const Ref<const VLDPattern> before = target->graphicPattern();
        target->setGraphicPattern(VLDPattern::withImmutablePropertyList(*list));
        undo->registerUndo(target.get(), [target, before] {
            target->willChange();
            target->setGraphicPattern(before);
            target->didChange();
        });
        view.setUndoActionName(localizedAppString("Drop Pattern"));
    }
    target->didChange();
    return true;
}

// Every condition (a graphic, readable data, a colour inside it, a drawing and the panels) is
// checked before the selection is touched, so a false answer leaves the view as it was.
bool DropCommands::dropColorOnGraphic(const std::optional<Data>& data, Point point) {
    const Ref<VLDGraphic> target = view.hitTesting().orderedGraphicUnderPoint(point);
    Ref<platform::Object> object;
    if (!target || !data || !platform::unarchiveObject(*data, &object, nullptr))
        return false;
    // An archive holding some other class fails the cast and gives a null colour, refused below.
    // The colour takes a reference of its own beside the one object holds.
    const Ref<const platform::Color> color =
        Ref<const platform::Color>::retaining(dynamic_cast<const platform::Color*>(object.get()));
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    TransferPanels* panels = transferPanels();
    if (!color || !drawing || !panels)
        return false;
    // The panel calls below are given the drawing but no graphic, so the target has to be the
    // selection before they run.
    view.clearSelection();
    view.selectGraphic(target);
    // As the style panel's fill well does: the fill is switched on and takes the colour, as one step.
    using Field = TransferStyleParameter::Field;
    panels->applyGraphicStyleParameter(*drawing,
                                       {Field::drawsFill, platform::PlistValue::integer(1), nullptr});
    panels->applyGraphicStyleParameter(*drawing, {Field::fillColor, platform::PlistValue{}, color});
    view.setUndoActionName(localizedAppString("Change Fill Color"));
    return true;
}

// Selected text areas come first, even where an unselected one covers them; then the active layer
// is walked from its end, so the one painted last wins. The test is on the drawing bounds, so a
// point in an empty part of the box still hits.
Ref<VLDGraphic> DropCommands::orderedTextUnderPoint(const VLDDocumentView& view, Point point) {
    for (const Ref<VLDGraphic>& graphic : view.orderedSelectedGraphics())
        if (dynamic_cast<VLDTextArea*>(graphic.get()) &&
            platform::pointInRect(point, graphic->drawingBounds()))
            return graphic;
    if (view.document() == nullptr)
        return nullptr;
    const Graphics& active = view.document()->layerGraphics().graphicsForActiveLayer();
    for (auto it = active.rbegin(); it != active.rend(); ++it)
        if (dynamic_cast<VLDTextArea*>(it->get()) && platform::pointInRect(point, (*it)->drawingBounds()))
            return *it;
    return nullptr;
}

// The pointer is borrowed from the active layer's list and is good only while the path stays
// there. Paths without an annotation, or whose annotation declines the point, are passed over for
// those beneath.
VLDBezier* DropCommands::annotationUnderPoint(const VLDDocumentView& view, Point point) {
    if (view.document() == nullptr)
        return nullptr;
    const Graphics& active = view.document()->layerGraphics().graphicsForActiveLayer();
    for (auto it = active.rbegin(); it != active.rend(); ++it)
        if (auto* path = dynamic_cast<VLDBezier*>(it->get()))
            if (const Ref<PathAnnotation>& annotation = path->annotation();
                annotation && annotation->dropForPathAtPoint(*path, point))
                return path;
    return nullptr;
}

// Tries four receivers in turn: text area, annotation, shape, then a new text area. The first one
// found ends the search even when it refuses the text, so a refused drop does not leave a stray
// text area behind.
void DropCommands::dropString(const std::string& text, Point point) {
    if (view.document() == nullptr || text.empty())
        return;
    // A text area under the point takes the text where it is dropped, with undo.
    if (const Ref<VLDGraphic> receiver = orderedTextUnderPoint(view, point)) {
        if (VLDTextAreaDrops(static_cast<VLDTextArea&>(*receiver)).vldDropPlainText(text, point))
            view.setUndoActionName(localizedAppString("Drop Text"));
        return;
    }
    // Then an annotation shown where it lands.
    if (VLDBezier* path = annotationUnderPoint(view, point)) {
        if (path->annotation()->dropPlainTextForPath(text, point, *path))
            view.setUndoActionName(localizedAppString("Drop Text"));
        return;
    }
    // A shape taking text gets it inside: centred when the drop is nearer its centre than its box's origin.
    if (VLDGraphic* host = TextInsertionCommands::textHostUnderPoint(view, point)) {
        // For a box with origin (0, 0) and centre (50, 50), a drop at (40, 40) is about 14 from
        // the centre and 57 from the origin, so it is centred; at (10, 10) the distances are
        // reversed and it is not. Equal distances count as not centred.
        const Point centre = host->nativeCenterGraphic();
        const Point origin = host->hiddenBounds().origin;
        const bool centred = std::hypot(point.x - centre.x, point.y - centre.y) <
                             std::hypot(point.x - origin.x, point.y - origin.y);
        TextInsertionCommands(view).insertDroppedText(
            platform::make<platform::AttributedString>(text, newTextStyleAttributes()), *host, centred);
        return;
    }
    dropText(text, point);
}

// Looks for a text area and an annotation as dropString does, but hands them the styled text.
void DropCommands::dropRichText(const platform::AttributedString& text, Point point) {
    if (view.document() == nullptr || text.length() == 0)
        return;
    // Styled text keeps its own attributes in a text area; anywhere else it goes as plain text.
    if (const Ref<VLDGraphic> receiver = orderedTextUnderPoint(view, point)) {
        if (VLDTextAreaDrops(static_cast<VLDTextArea&>(*receiver)).vldDropText(text, point))
            view.setUndoActionName(localizedAppString("Drop Text"));
        return;
    }
    if (VLDBezier* path = annotationUnderPoint(view, point)) {
        if (path->annotation()->dropTextForPath(text, point, *path))
            view.setUndoActionName(localizedAppString("Drop Text"));
        return;
    }
    // dropString repeats both searches, which have just found nothing, and so goes on to a shape
    // or a new text area. Only the characters are passed; the styles end here.
    dropString(text.utf8String(), point);
}

void DropCommands::dropText(const std::string& text, Point point) {
    if (view.document() == nullptr)
        return;
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    // The drop point becomes the box's origin: a drop at (30, 40) starts as a box from there, 150
    // wide and 200 high.
    area->setHiddenBounds(
        platform::makeRect(point.x, point.y, kDroppedTextSize.width, kDroppedTextSize.height));
    view.document()->addGraphic(area);
    // The contents go in before setTextAreaSize, which would otherwise run on an empty area, and
    // didChange follows when both text and size are set.
    area->setVLDContentsWithString(text);
    area->setTextAreaSize();
    area->didChange();
    view.setUndoActionName(localizedAppString("Drop Text"));
}
