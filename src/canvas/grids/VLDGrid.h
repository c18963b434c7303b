#pragma once

#include "foundation/VLDColorSpaceNaming.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <string_view>

class GraphicDocument;
namespace platform {
class GraphicsContext;
}

// One regular rectangular grid of a drawing: a spacing per axis, a colour, whether it shows, prints,
// snaps and lies above the graphics, and its nominal line width. The grid pair holds a major and a minor
// one and gives them their origin.
class VLDGrid : public platform::Object, public VLDColorSpaceNaming {
public:
    // A spacing must be greater than this to be read from a stored dictionary or drawn.
    static constexpr double kMinimumSpacing = 0.019;
    static double minimumSpacing() { return kMinimumSpacing; }

    VLDGrid();
    // A grid with the same settings; the document is not copied.
    platform::Ref<VLDGrid> copy() const;

    // Consulted for the zoom and the window's line widths while drawing; not owned.
    void setGraphicDocument(GraphicDocument* document) { graphicDocument_ = document; }
    GraphicDocument* graphicDocument() const { return graphicDocument_; }

    const platform::Ref<const platform::Color>& gridColor() const { return gridColor_; }
    void setGridColor(platform::Ref<const platform::Color> color) { gridColor_ = std::move(color); }
    platform::Size gridSpacing() const { return gridSpacing_; }
    void setGridSpacing(platform::Size spacing) { gridSpacing_ = spacing; }
    bool showsGrid() const { return settings.showsGrid; }
    void setShowsGrid(bool value) { settings.showsGrid = value; }
    bool printsGrid() const { return settings.printsGrid; }
    void setPrintsGrid(bool value) { settings.printsGrid = value; }
    bool snapsToGrid() const { return settings.snapsToGrid; }
    void setSnapsToGrid(bool value) { settings.snapsToGrid = value; }
    bool linkGridToRulers() const { return settings.linkGridToRulers; }
    void setLinkGridToRulers(bool value) { settings.linkGridToRulers = value; }
    bool gridAboveGraphics() const { return settings.gridAboveGraphics; }
    void setGridAboveGraphics(bool value) { settings.gridAboveGraphics = value; }
    double printLineWidth() const { return settings.printLineWidth; }
    void setPrintLineWidth(double width) { settings.printLineWidth = width; }

    // The nearest node to point (halves round up) while this grid snaps; with soft snap only when the
    // node lies closer than snapRadius. point itself otherwise.
    platform::Point snapPoint(platform::Point point, platform::Point origin, bool softSnap,
                              double snapRadius) const;
    // Snaps start + *vector and rewrites the vector to reach the snapped point, which it answers.
    platform::Point snapVectorPointer(platform::Point* vector, platform::Point start, platform::Point origin,
                                      bool softSnap, double snapRadius) const;
    // The nearest node with no radius test (a square's corner moving along its diagonal).
    platform::Point snapOnDiagonalPoint(platform::Point point, platform::Point origin) const;

    // Strokes the lines that cross rect, on screen when it shows, in print when it prints.
    void drawGridInRect(platform::GraphicsContext& context, const platform::Rect& rect,
                        platform::Point origin, bool printing);
    // The width drawGridInRect strokes with.
    double drawnLineWidth(bool printing) const;

    platform::PlistValue propertyListRepresentation() const;
    // Keys present only; a spacing at or below the minimum, or a value of the wrong kind, is ignored.
    void loadPropertyListRepresentation(const platform::PlistValue& list);

    // Converting a drawing's colours: the grid colour is the grid's one colour.
    std::optional<std::string> vldColorSpaceName() const override;
    std::optional<std::string_view> nsColorSpaceName() const;
    platform::PlistValue mappedColorDictionariesWithColorSpaceName(std::string_view title) const;
    platform::PlistValue unmappedColorDictionaries() const;
    void mapWithColorDictionaries(const platform::PlistValue& dictionaries);

    // The stored switches and line width, as the stored-field table keeps them.
    struct Settings {
        bool showsGrid = false;
        bool printsGrid = false;
        bool snapsToGrid = false;
        bool linkGridToRulers = false;
        bool gridAboveGraphics = false;
        double printLineWidth = 0.5;
    };

private:
    platform::Ref<const platform::Color> gridColor_;
    platform::Size gridSpacing_{20, 20};
    Settings settings;
    GraphicDocument* graphicDocument_ = nullptr;
    // Reused by every draw.
    platform::Ref<platform::BezierPath> gridPath;
};
