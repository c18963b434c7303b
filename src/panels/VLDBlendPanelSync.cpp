// The blend panel's refresh: what its controls show of the lead blend, or of the default for new blends.

#include "panels/VLDBlendPanel.h"

#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDBlend.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "geometry/SegmentShape.h"
#include "geometry/VLDBezSegment.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/NumberFormatter.h"

#include <algorithm>
#include <string>

using platform::Color;
using platform::Ref;

namespace {

// The wells of members that are not there.
const Ref<const Color>& blendAbsentWell() {
    // Built on the first call and shared after that, so the three wells that syncPanel fills hold
    // one and the same grey.
    static const Ref<const Color> color = Color::calibratedWhite(2.0 / 3);
    return color;
}

// A member without a drawing path counts as 0 segments. syncInterval compares two of these counts
// to decide whether the match control is usable.
int blendSegmentsOf(const VLDGraphic& member) {
    const Ref<platform::BezierPath> path = member.bezPathForDrawing();
    return path ? segmentCountOfPath(path.get()) : 0;
}

std::string blendNameOrEmpty(const std::optional<std::string>& name) {
    return name.value_or(std::string());
}

} // namespace

// A "Space" interval is described by a fraction, other spacings by a step count. The stepper is
// whole-numbered, so the fraction is rounded to a percent for it: 0.126 gives 13, while the
// formatter receives the unrounded 0.126.
void VLDBlendPanel::showStepsOf(VLDBlendPanelState::Interval& interval, const VLDBlendSpecRec& rec) {
    if (rec.blendSpacing() == kBlendSpacingSpace) {
        interval.label = localizedAppString("Overlap");
        interval.stepper = static_cast<std::int64_t>(std::lround(rec.blendFillFraction() * 100));
        interval.steps = panelTargetPercentFormatter().stringFromNumber(rec.blendFillFraction());
    } else {
        interval.label = localizedAppString("Steps");
        interval.stepper = rec.blendSteps();
        interval.steps = std::to_string(rec.blendSteps());
    }
}

// Reads the position back from the blend, so syncPanel must have clamped the remembered member
// before calling this.
void VLDBlendPanel::syncPosition(const VLDBlend& blend, const VLDGraphic& current, std::int64_t records) {
    // A member without a style is treated as having width 0 and therefore gets the thin slider.
    const double width = current.graphicStyle() ? current.graphicStyle()->lineWidth() : 0;
    state.positionEnabled = state.colorEnabled = state.widthEnabled = true;
    // Thin members get a slider of a few points; wide ones one that grows with the member.
    const platform::Rect bounds = current.hiddenBounds();
    // Worked out in points and converted to panel units afterwards. A width of 8 on bounds of 100
    // by 60 gives 160 * 0.125 = 20; a width of 4 gives 5.
    const double top = width < kThinWidthLimit ? kThinWidthLimit
                                               : (bounds.size.width + bounds.size.height) * kWidthSliderShare;
    state.widthHigh = scaleToTargetUnits(top);
    // The range reaches one beyond index 0 and one beyond the record count, so 3 records give -1
    // to 4.
    state.positionLow = -1;
    state.positionHigh = records + 1;
    state.position = static_cast<std::int64_t>(blend.lastTickledMember());
    state.color = copyOfColorOrGray(blendMemberColor(current).get());
    state.width = scaleToTargetUnits(width);
    state.widthText = panelTargetFormatter().stringFromNumber(state.width);
}

// pos is the index of the current member, so the interval before it is record pos - 1 and the one
// after it is record pos. The caller skips this for a missing neighbour, whose controls then keep
// the disabled placeholders.
void VLDBlendPanel::syncInterval(const VLDBlend& blend, const VLDGraphic& current,
                                 const VLDGraphic& neighbour, bool before, std::int64_t pos) {
    // This is the blend's own settings object, not a copy: the match set below lands in it
    // directly, without passing through applyBlendSpec.
    VLDBlendSpec& spec = *blend.blendSpec();
    const bool all = spec.blendScope() == kBlendScopeAll;
    VLDBlendSpecRec& rec =
        before ? beforeBlendSpecRecFromBlendSpec(spec) : afterBlendSpecRecFromBlendSpec(spec);
    const std::vector<Ref<VLDBlendSpecRec>>& recs = spec.blendSpecRecs();
    const auto records = static_cast<std::int64_t>(recs.size());
    VLDBlendPanelState::Interval& interval = before ? state.before : state.after;
    const bool autoInAll = all && rec.blendSpacing() == kBlendSpacingAuto;
    const bool sameCounts = blendSegmentsOf(neighbour) == blendSegmentsOf(current);
    // In "All" the after controls speak for every interval only while the first member is current.
    const bool settable = before || pos == 0 || !all;
    if (settable) {
        interval.spacingEnabled = true;
        interval.stepsEnabled = !autoInAll;
        // In "All" the before controls keep the match usable even for unequal counts, because rec
        // is then the master and not the record of this pair. Otherwise unequal counts leave the
        // control off and put kBlendMatchAlong into the record.
        if (sameCounts || (before && all))
            interval.matchEnabled = true;
        else
            rec.setBlendMatch(kBlendMatchAlong);
    }
    // The colour belongs to the neighbouring member and not to the settings, so it stays editable
    // where the interval's settings are not.
    interval.colorEnabled = true;
    interval.color = copyOfColorOrGray(blendMemberColor(neighbour).get());
    interval.spacing = blendNameOrEmpty(VLDBlendSpecRec::nameFromBlendSpacing(rec.blendSpacing(), true));
    // Must follow the possible setBlendMatch above, or the control would show the replaced match.
    interval.match = blendNameOrEmpty(VLDBlendSpecRec::nameFromBlendMatch(rec.blendMatch(), true));
    // An automatic count for all intervals is shown as generated for this one.
    const std::int64_t shownIndex = before ? pos - 1 : pos;
    // With pos 2 the before side shows record 1 and the after side record 2. An index past the
    // records falls back to rec.
    const bool ownCount = autoInAll && shownIndex < records;
    showStepsOf(interval, ownCount ? *recs[static_cast<std::size_t>(shownIndex)] : rec);
}

// The formatters are brought up to date first because the texts below are made with them. The sync
// holdoff spans the whole refresh, so a new early return would have to release it.
void VLDBlendPanel::syncPanel() {
    fineScale()->syncFormatters();
    setHoldoffSync(true);
    const Ref<const VLDBlendSpec> spec = shownSpec();
    setPanelTarget(spec);

    // Starting from a fresh state disables every control that has an enabled flag; the steps below
    // enable those that apply, and the rest keep the placeholder texts and wells.
    state = VLDBlendPanelState{};
    state.scope = blendNameOrEmpty(VLDBlendSpec::nameFromBlendScope(spec->blendScope(), true));
    state.order = blendNameOrEmpty(VLDBlendSpec::nameFromBlendOrder(spec->blendOrder(), true));
    state.before.label = state.after.label = localizedAppString("Steps");
    state.unitName = fineScale()->unitsFineScale()->abbreviation().value_or(std::string());
    state.color = state.before.color = state.after.color = blendAbsentWell();
    state.widthText = panelTargetFormatter().stringFromNumber(1);
    state.width = 1;
    state.before.steps = state.after.steps = "0";

    VLDBlend* blend = leadBlend();
    const std::vector<Ref<VLDGraphic>> sorted =
        blend ? drawableMembers(*blend) : std::vector<Ref<VLDGraphic>>{};
    const auto records = blend ? static_cast<std::int64_t>(spec->blendSpecRecs().size()) : 0;
    // An interval needs two drawable members and a record; with less, the panel shows scope and
    // order along with the placeholders.
    if (blend && sorted.size() >= 2 && records > 0) {
        const auto last = static_cast<std::int64_t>(sorted.size()) - 1;
        // The remembered member can lie past the end of the drawable ones: 5 with four members
        // becomes 3. The result is written back so that syncPosition, which asks the blend again,
        // agrees with pos.
        const std::int64_t pos = std::min(static_cast<std::int64_t>(blend->lastTickledMember()), last);
        blend->setLastTickledMember(static_cast<std::uint64_t>(pos));
        const VLDGraphic& current = *sorted[static_cast<std::size_t>(pos)];
        syncPosition(*blend, current, records);
        if (pos > 0)
            syncInterval(*blend, current, *sorted[static_cast<std::size_t>(pos - 1)], true, pos);
        // The start of a closed member: its own record's, the master's beyond the records.
        const Ref<platform::BezierPath> path = current.bezPathForDrawing();
        if (path && VLDBezSegment::pathEffectivelyClosed(path.get())) {
            state.startEnabled = true;
            state.startLow = -1;
            // Again one beyond each end: a path of 4 segments gives -1 to 5.
            state.startHigh = segmentCountOfPath(path.get()) + 1;
            const std::vector<Ref<VLDBlendSpecRec>>& recs = spec->blendSpecRecs();
            state.start = pos < records ? recs[static_cast<std::size_t>(pos)]->blendStart()
                                        : spec->masterBlendSpecRec()->blendStart();
        }
        if (pos < last)
            syncInterval(*blend, current, *sorted[static_cast<std::size_t>(pos + 1)], false, pos);
    }
    // The state is filled even without a window; the controls are told while the holdoff is still
    // set.
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}
