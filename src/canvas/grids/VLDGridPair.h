#pragma once

#include "canvas/CanvasGridPair.h"
#include "canvas/grids/VLDGrid.h"
#include "document/DocumentHooks.h"
#include "document/DocumentOutputHooks.h"
#include "platform/Clock.h"
#include "platform/Sound.h"
#include "shapes/GuidelineSnapHooks.h"

#include <cstdint>
#include <string>

class VLDSnap;
class VLDSnapEngine;

// The user-defaults key of the settings new drawings start from.
inline constexpr std::string_view kGridPairDefaultsKey = "GridPair.Tobrenn";

// Where new default pairs take their ends and soft snap switches from: the application's last choices.
struct GridPairSnapDefaults {
    bool snapVertices = false;
    bool softSnap = false;
};

// The grid and snap settings of one drawing: a major and a minor grid drawn from one origin, the snap
// switches, the snap radius and the snap sound. The drawing owns one; graphics, the view and the
// panels reach it through the document's hook interfaces.
class VLDGridPair : public DocumentGridPair,
                    public CanvasGridPair,
                    public DocumentGrids,
                    public GuidelineSnapHooks {
public:
    // The factory settings: an inch major grid, a quarter of it minor, nothing shown or snapped.
    static platform::Ref<VLDGridPair> initDefaultDefault(const GridPairSnapDefaults& snapDefaults = {});
    // A copy of the shared default pair's settings.
    VLDGridPair();
    platform::Ref<VLDGridPair> copy() const;
    // Copies every setting but the tangent state from source into target; grids are copied, not shared.
    static void copyGridPairSettings(VLDGridPair& target, const VLDGridPair& source);

    // The pair's document, handed to both grids; not owned.
    void setGraphicDocument(GraphicDocument* document);
    GraphicDocument* graphicDocument() const { return graphicDocument_; }

    const platform::Ref<VLDGrid>& majorGrid() const { return majorGrid_; }
    void setMajorGrid(platform::Ref<VLDGrid> grid) { majorGrid_ = std::move(grid); }
    const platform::Ref<VLDGrid>& minorGrid() const { return minorGrid_; }
    void setMinorGrid(platform::Ref<VLDGrid> grid) { minorGrid_ = std::move(grid); }
    platform::Point gridOrigin() const { return gridOrigin_; }
    void setGridOrigin(platform::Point origin) override { gridOrigin_ = origin; }

    bool snapEnds() const { return snapEnds_; }
    void setSnapEnds(bool value) override { snapEnds_ = value; }
    bool snapGuidelines() const { return snapGuidelines_; }
    void setSnapGuidelines(bool value) override { snapGuidelines_ = value; }
    bool softSnap() const override { return softSnap_; }
    void setSoftSnap(bool value) override { softSnap_ = value; }
    bool snapDrawing() const override { return snapDrawing_; }
    void setSnapDrawing(bool value) override { snapDrawing_ = value; }
    bool guidesLayer() const override { return guidesLayer_; }
    void setGuidesLayer(bool value) override { guidesLayer_ = value; }
    bool dynamicSnapGrid() const { return dynamicSnapGrid_; }
    void setDynamicSnapGrid(bool value) { dynamicSnapGrid_ = value; }
    double snapRadiusGrid() const { return snapRadiusGrid_; }
    void setSnapRadiusGrid(double radius) { snapRadiusGrid_ = radius; }
    int lookForTangent() const { return lookForTangent_; }
    // Switching the mode off (the view does it when the key goes up and when a drag ends) lets a held
    // tangent go; otherwise every later drag would stay on it.
    void setLookForTangent(int look) override {
        lookForTangent_ = look;
        if (look == 0)
            tangentFound_ = false;
    }
    bool tangentFound() const { return tangentFound_; }
    void setTangentFound(bool found) { tangentFound_ = found; }
    // The touching point of the held tangent, and the direction from the fixed end to it.
    platform::Point tangentSnapPoint() const { return tangentSnapPoint_; }
    void setTangentSnapPoint(platform::Point point) { tangentSnapPoint_ = point; }
    double cAngle() const { return cAngle_; }
    void setCAngle(double angle) { cAngle_ = angle; }

    // Derived settings.
    // The minor grid when it snaps, else the major grid.
    VLDGrid& snapGrid() const;
    // Some kind of snapping is on: the snap grid's, the ends' or the guidelines'.
    bool snapsToGrid() const override;
    bool showsGrid() const override;
    bool gridAboveGraphics() const override { return majorGrid_->gridAboveGraphics(); }
    // The stored switches, but off whenever a grid snaps (grid snapping excludes the other kinds).
    bool snappingGuidelines() const override;
    bool snappingEnds() const override;
    bool snappingGuidesLayer() const override;
    // In drawing points: the setting times the half handle width while dynamic, else the setting.
    double snapRadius() const override;
    double matchRadius() const;
    // Minor lines per major step along each axis, at least 2.
    int numberXMinorPerMajor() const;
    int numberYMinorPerMajor() const;
    platform::Point snapOnDiagonalPoint(platform::Point point) const;

    // Bytes, least significant first: the major and the minor grid's snapping, ends, guidelines; all four
    // are switched off. restoreSnapState puts them back.
    std::uint64_t returnAndClearSnapState() override;
    void restoreSnapState(std::uint64_t state) override;

    // The snap engine over the document view's on-screen graphics, its marks, visible rect, rulers and
    // pages; without a view it sees nothing and snaps only to the grid.
    VLDSnapEngine snapEngine();
    // Snapping of creation and editing through the snap engine.
    platform::Point pointSnap(platform::Point point, const VLDGraphic& graphic) override;
    platform::Point snapVectorPointer(platform::Point* vector, platform::Point fromPoint, VLDGraphic& graphic,
                                      std::uint64_t modifierFlags) override;
    platform::Point snapExtendAngleConstrainedToPath(platform::Point* vector, platform::Point fromPoint,
                                                     platform::Point segmentStart, platform::Point segmentEnd,
                                                     VLDGraphic& graphic) override;
    void moveSnapVectorPointer(platform::Point* vector, platform::Point point, VLDGraphic& keyGraphic,
                               const std::vector<platform::Ref<VLDGraphic>>& moving,
                               std::uint64_t flags) override;
    // The guideline snap with what each axis guide of the view found, for knobs that weigh them.
    platform::Point snapGuidelinesWithVector(platform::Point* vector, platform::Point fromPoint,
                                             VLDGraphic& graphic, GuidelineSnapFound* found) override;
    void clearGuidelineGuide(bool horizontal) override;
    void setGuidelineGuideReference(bool horizontal, platform::Point reference) override;

    // The grids as the view, printing and the panels switch them.
    DocumentGrids* grids() const override { return const_cast<VLDGridPair*>(this); }
    bool gridSnaps(bool major) const override;
    void setGridSnaps(bool major, bool snaps) override;
    platform::Size gridSpacing(bool major) const override;
    platform::Size snapGridSpacing() const override;
    bool showsGrid(bool major) const override;
    void setShowsGrid(bool major, bool shows) override;
    bool printsGrid(bool major) const override;
    void setPrintsGrid(bool major, bool prints) override;
    bool linkGridToRulers() const override { return majorGrid_->linkGridToRulers(); }
    // On screen the minor grid, then the major grid over it, each when it shows; printing, each when it
    // prints.
    void drawGridPairInRect(platform::GraphicsContext& context, const platform::Rect& rect,
                            bool printing) override;

    // Stored under "VLDGrids" in a drawing and "GridPair.Tobrenn" in the user defaults. The origin and
    // the tangent state are not stored.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // Colour mapping: the major grid's colour, then the minor grid's.
    std::optional<std::string> vldColorSpaceName() const;
    platform::PlistValue mappedColorDictionariesWithColorSpaceName(std::string_view title) const override;
    platform::PlistValue unmappedColorDictionaries() const override;
    void mapWithColorDictionaries(const platform::PlistValue& dictionaries) override;

    // The snap sound: a name of the desktop's sound theme; empty or the interface's "None" for none.
    const std::string& snapSound() const { return snapSound_; }
    void setSnapSound(std::string name) { snapSound_ = std::move(name); }
    // Takes the sound of the name; a name the theme cannot give leaves the pair silent.
    void loadSnapSound();
    bool hasSnapSound() const { return static_cast<bool>(sound); }
    // Plays the sound unless it is still sounding (the panels' preview).
    void playSnapSound();
    // After every snap attempt: a snap that stays found sounds once, and again at most every 5 s while it
    // lasts; losing it re-arms the sound.
    void doSnapSound(bool snapFound);
    // The clock of the last-play time that all pairs share; null puts the system's back.
    static void setSnapSoundClock(platform::Ref<platform::Clock> clock);
    // Forgets the shared last-play time (tests start from a quiet program).
    static void resetSnapSoundTime();

private:
    // The view's horizontal or vertical guide mark; null without a view.
    VLDSnap* axisGuide(bool horizontal) const;
    platform::Point gridSnap(platform::Point* vector, platform::Point fromPoint, const VLDGraphic& graphic);

    platform::Ref<VLDGrid> majorGrid_;
    platform::Ref<VLDGrid> minorGrid_;
    platform::Point gridOrigin_;
    bool snapEnds_ = false;
    bool snapGuidelines_ = false;
    bool softSnap_ = true;
    bool snapDrawing_ = false;
    bool guidesLayer_ = false;
    bool dynamicSnapGrid_ = true;
    double snapRadiusGrid_ = 3;
    GraphicDocument* graphicDocument_ = nullptr;
    std::string snapSound_;
    platform::Ref<platform::Sound> sound;
    bool snapPlayed = false;
    int lookForTangent_ = 0;
    bool tangentFound_ = false;
    platform::Point tangentSnapPoint_;
    double cAngle_ = 0;

    struct DefaultTag {};

public:
    explicit VLDGridPair(DefaultTag);
};

// The pair new drawings copy: the factory settings, then "GridPair.Tobrenn" of the user defaults when it
// holds a dictionary; made on first use and kept for the run.
VLDGridPair& defaultGridPair();
// The application's last ends and soft snap choices, for the shared default pair when it is made.
void setGridPairSnapDefaults(const GridPairSnapDefaults& defaults);
