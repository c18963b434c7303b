#pragma once

#include <string_view>
#include <variant>

class GraphicDocument;
class GraphicLayer;
class VLDGraphic;

// The graphic inspector panel: an outline of documents, layers and graphics whose records graphics mark
// out of date when they change. The panel installs itself at start-up; without it graphics mark nothing.
class GraphicInspector {
public:
    using Target = std::variant<GraphicLayer*, VLDGraphic*>;

    virtual ~GraphicInspector() = default;
    virtual bool sharedPanelVisible() const = 0;
    // Marks the records that show document, layer, target and property as out of date; they reload when
    // the panel next syncs.
    virtual void invalidateGRecWithDocument(GraphicDocument* document, GraphicLayer* layer, Target target,
                                            std::string_view property, bool clearSelection) = 0;
};

// Main thread only.
void installGraphicInspector(GraphicInspector* inspector);
// The installed inspector while its panel is shown; null otherwise.
GraphicInspector* visibleGraphicInspector();
