#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class GraphicController;
class GraphicCursorTape;
class GraphicGridPair;
class GraphicLayer;
class GraphicTablet;
class VLDGraphic;
namespace platform {
class GraphicsContext;
class UndoManager;
} // namespace platform

// What a document answers for its group edit mode while it has none.
inline constexpr std::int32_t kDocumentGroupEditUnset = 823;

// The document a graphic belongs to.
class GraphicDocument {
public:
    virtual ~GraphicDocument() = default;
    // The document itself, as the object of the notifications posted about its graphics.
    virtual platform::Object* documentObject() const = 0;
    // The undo manager every change of the model registers its inverse with; null when there is none.
    virtual platform::UndoManager* undoManager() const = 0;
    // The document's window controller; null while the document has no window.
    virtual GraphicController* graphicController() const = 0;
    // How many layers the document holds.
    virtual std::size_t layerCount() const = 0;
    // The position of layer in the document's list of layers; platform::kNotFound when it is not there.
    virtual std::size_t indexOfLayer(const GraphicLayer* layer) const = 0;
    // The number of the page that holds point.
    virtual std::int64_t pageNumberOfPoint(platform::Point point) const = 0;
    // Whether the page layout numbers its pages across first.
    virtual bool numberAcrossFirst() const = 0;
    // The zoom of the document's window in per cent: 100 shows the drawing at its own size.
    virtual double zoomPercent() const = 0;
    // The snap engine with the document's snap settings.
    virtual GraphicGridPair* gridPair() const = 0;
    // The measuring tape's cursor readout.
    virtual GraphicCursorTape* vldTape() const = 0;
    // Whether the vertex highlights of the details drawer show.
    virtual bool highlightersOn() const = 0;
    // The document's pen tablet settings; none until a document offers them, and then pen pressure
    // leaves line widths alone.
    virtual GraphicTablet* vldTablet() const { return nullptr; }
    // The layer being edited; null while the document has no layers, or does not tell one apart.
    virtual GraphicLayer* activeGraphicLayer() const { return nullptr; }

    // The drawing's group edit mode (819 Free to 822 Solid); 823, not set, for a document without one.
    virtual std::int32_t groupEdit() const { return kDocumentGroupEditUnset; }
    // Gives graphic a tag unique in the document, keeping a tag string it has; the base keeps it as it is.
    virtual bool createTagForGraphic(VLDGraphic& graphic);
    // Sets tag and tagString on graphic while no other graphic of the document bears the tag, else fresh
    // ones from the application's generator; the base sets them as given.
    virtual void setTagStringForGraphic(VLDGraphic& graphic, std::uint32_t tag, std::string tagString);
    // Runs work, which gives fresh tags to as many graphics, with the document's tags counted once when
    // that costs less than checking each against the drawing; the base runs it as it is.
    virtual void withTagsCounted(std::size_t, const std::function<void()>& work) { work(); }
    // The graphic of the drawing, group members included, that bears tagString; null when none.
    virtual VLDGraphic* graphicWithTagString(const std::string&) const { return nullptr; }
    // The graphics in front of text, in layers that are on, whose visible bounds meet bounds: in text's
    // own layer those painted after it, in the layers in front all; none in the base.
    virtual std::vector<platform::Ref<VLDGraphic>>
    flowAroundGraphicsForText(const VLDGraphic& text, const GraphicLayer* layer,
                              const platform::Rect& bounds) const;
    // Takes graphic out of its layer with undo.
    virtual void removeGraphic(const platform::Ref<VLDGraphic>& graphic) = 0;
    // Puts graphic into the active layer at index (clamped to the layer's count), with undo.
    virtual void insertGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index) = 0;
    // The display details' texts of a canvas x across and y down, in layer's scale and units; nothing
    // where they cannot be formatted (the base formats nothing).
    virtual std::optional<std::string> displayAcrossText(double, const GraphicLayer*) const {
        return std::nullopt;
    }
    virtual std::optional<std::string> displayDownText(double, const GraphicLayer*) const {
        return std::nullopt;
    }
    // Fills rect with the page background as it shows in a picture of hostRect; the base fills nothing.
    virtual void drawBackgroundFillInRect(platform::GraphicsContext&, const platform::Rect&,
                                          const platform::Rect&) const {}
};
