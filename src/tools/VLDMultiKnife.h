#pragma once

#include "tools/VLDCutMark.h"
#include "tools/VLDKnife.h"

#include <cstddef>
#include <vector>

// The knife tool's line: unlike the plain knife it keeps every crossing with every tested graphic as a
// cut mark, moves marks of different graphics that meet onto their exact crossing, and lets the view
// cut the crossed graphics one mark after the other, moving later marks onto the pieces of a graphic
// already cut. Shift gives even cuts, Option skips the vertex tests, Command the crossing refinement.
class VLDMultiKnife : public VLDKnife {
public:
    VLDMultiKnife(platform::Point point, VLDDocumentView* view);

    using CutMarks = std::vector<platform::Ref<VLDCutMark>>;
    // In the order found: test-list order, and segment order within a graphic.
    const CutMarks& cutMarks() const { return marks; }
    void setCutMarks(CutMarks cutMarks) { marks = std::move(cutMarks); }

    void runIntersectCheck() override;
    // Searches the tested graphics again and merges what it finds into the marks waiting for a recut.
    void recut();
    void runIntersectCheckRecut(bool recutting);
    // The knife's own vertex test, then the crossing refinement.
    void checkForCutVertex() override;
    // Marks of different graphics within the snap distance of each other move onto the crossing of
    // their graphics; a refinement that makes neither an intersection mark is taken back.
    void checkForCutIntersections();
    bool haveCutVertex() const override;
    bool haveCutPoint() const override;

    bool isMultiKnife() const override { return true; }
    std::size_t cutMarkCount() const override { return marks.size(); }
    VLDGraphic* cutMarkGraphicToCut(std::size_t index) const override {
        return index < marks.size() ? marks[index]->graphicToCut() : nullptr;
    }
    platform::Point cutMarkCutPoint(std::size_t index) const override {
        return index < marks.size() ? marks[index]->cutPoint() : platform::Point();
    }
    Copy copyKnife() const override;

    // Loads mark index into the knife's own cut, so that a graphic reads it as from a plain knife; an
    // index past the marks clears the focus and leaves the cut as it is.
    void prepForCutMark(std::size_t index) override;
    // platform::kNotFound when none.
    std::size_t focusCutMark() const { return focus; }
    // After the focus mark's graphic was cut into pieces: later marks on that graphic are found again
    // on the pieces.
    void finishCutMarkWithNewGraphics(const std::vector<platform::Ref<VLDGraphic>>& pieces);
    // Offers the new marks to the waiting ones in ever wider passes.
    void mergeNewCutMarks(const CutMarks& newMarks);
    // True when some mark refused some new mark on the way.
    bool mergeNewCutMarks(const CutMarks& newMarks, double acceptDistance);

    platform::Rect visibleBounds() const override;

protected:
    // Takes other's knife state and copies of its marks.
    void copyMultiKnifeState(const VLDMultiKnife& other);
    void drawCutMarks(platform::GraphicsContext& context) override;
    void drawCutMark(platform::GraphicsContext& context) override;

private:
    void multiIntersect(VLDIntersect& intersect, VLDGraphic& graphic, const platform::BezierPath& path,
                        bool recutting);

    CutMarks marks;
    std::size_t focus = platform::kNotFound;
};
