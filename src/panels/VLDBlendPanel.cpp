/*
 * Lets the user edit how a blend steps between its members, and recolour or reshape those members,
 * from one shared panel. Spec changes run through changeSpec, which alters a copy of the shown
 * spec and hands it to applyBlendSpec, where every graphic being processed gets it inside one undo
 * group. Changes to the position, the colours and the line width act on the lead blend directly
 * and register an inverse that calls the same action with the old value, so an undo registers its
 * own redo. The lead blend's last tickled member is the shared pivot: it decides which record and
 * which neighbour "before" and "after" mean. Actions that change a blend return early while
 * holdoffSync() is true.
 */
#include "panels/VLDBlendPanel.h"

#include "attributes/VLDGraphicStyle.h"
#include "effects/BlendPanelHooks.h"
#include "effects/VLDBlend.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "geometry/SegmentShape.h"
#include "geometry/VLDBezSegment.h"
#include "panels/VLDStylePanel.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::Ref;

namespace {

// Each blend keeps a settings object of its own: it goes in and out as a copy, so an undo puts back
// exactly what was there.
const VLDGraphicPanel::CopiedValueAccessors& blendSpecAccessors() {
    // Built once and handed out by reference, since the three functions hold no state. The first
    // reads a copy from a graphic, the second writes one, the third copies a bare value; the first
    // two pass over graphics that are not blends.
    static const VLDGraphicPanel::CopiedValueAccessors accessors{
        [](VLDGraphic& g) -> Ref<const platform::Object> {
            const auto* blend = dynamic_cast<const VLDBlend*>(&g);
            return blend ? Ref<const platform::Object>(blend->blendSpec()->copy()) : nullptr;
        },
        [](VLDGraphic& g, const Ref<const platform::Object>& value) {
            auto* blend = dynamic_cast<VLDBlend*>(&g);
            const auto* spec = dynamic_cast<const VLDBlendSpec*>(value.get());
            if (!blend || !spec)
                return;
            // Copied again on the way in, because applyBlendSpec gives the same spec to several
            // blends and a shared object would let an edit of one reach the others.
            blend->setBlendSpec(spec->copy());
            blend->didChange();
        },
        [](const platform::Object& value) -> Ref<const platform::Object> {
            // The cast is unchecked, so these accessors may only be used with blend spec values.
            return static_cast<const VLDBlendSpec&>(value).copy();
        },
    };
    return accessors;
}

// The blend panel as the blends reach it.
class PanelBlendHooks final : public BlendPanelHooks {
public:
    bool blendPanelVisible() const override { return VLDBlendPanel::sharedPanelVisible(); }
    void syncIfNecessaryFromBlend(const VLDBlend& blend, const VLDBlendSpecRec& rec) override {
        if (VLDBlendPanel::sharedPanelVisible())
            VLDBlendPanel::sharedPanelController().syncIfNecessaryFromBlend(blend, rec);
    }
};

// A member without a drawing path counts as 0 segments, which positionStartAction has to allow
// for.
int blendSegmentCountOf(const VLDGraphic& member) {
    const Ref<platform::BezierPath> path = member.bezPathForDrawing();
    return path ? segmentCountOfPath(path.get()) : 0;
}

// The reference does not keep the style alive, as the local Ref ends with the call. Take what is
// needed from it before giving the member another style.
const VLDGraphicStyle& blendStyleOf(const VLDGraphic& member) {
    const Ref<const VLDGraphicStyle> style = member.graphicStyle();
    return style ? *style : *VLDGraphicStyle::sharedDefaultDefault();
}

// The member's style with color put where the panel shows its colour.
Ref<const VLDGraphicStyle> blendRecolored(const VLDGraphicStyle& style, const Ref<const Color>& color) {
    const Ref<VLDMutableGraphicStyle> changed = VLDMutableGraphicStyle::withGraphicStyle(style);
    // A member that fills without a line shows its fill colour; one with a line, with both or with
    // neither shows the line colour. blendMemberColor makes the same test, and the two must agree,
    // or an undo would put back a colour read from the other slot.
    if (style.drawsFill() && !style.drawsLine())
        changed->setFillColor(color);
    else
        changed->setLineColor(color);
    return VLDGraphicStyle::withGraphicStyle(*changed);
}

} // namespace

Ref<const Color> blendMemberColor(const VLDGraphic& member) {
    const VLDGraphicStyle& style = blendStyleOf(member);
    return style.drawsFill() && !style.drawsLine() ? style.fillColor() : style.lineColor();
}

VLDBlendPanel& VLDBlendPanel::sharedPanelController() {
    // Static, because the installed pointer has to stay valid after this call returns. Installing
    // again on later calls passes the same object.
    static PanelBlendHooks hooks;
    installBlendPanelHooks(&hooks);
    return sharedPanelInstance<VLDBlendPanel>();
}

bool VLDBlendPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

VLDBlendPanel::VLDBlendPanel() {
    useLocaleLengthUnits(3, 2);
    VLDFineScale& scale = *fineScale();
    scale.setPercentUsed(true);
    scale.setPrecisionPercent(0);
    scale.setAngleUsed(false);
    // Comes last, once the percent, precision and angle settings are in place. Percentages show no
    // decimals, in keeping with changeSteps, which drops the fraction.
    scale.syncFormatters();
}

std::string VLDBlendPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

bool VLDBlendPanel::panelAccepts(const VLDGraphic& graphic) const {
    return dynamic_cast<const VLDBlend*>(&graphic) != nullptr;
}

void VLDBlendPanel::loadDefaultPanelTarget(const Ref<const VLDBlendSpec>& spec) {
    if (!spec)
        return;
    // The contents go into a fresh copy that then replaces the slot's value, so whoever still
    // holds the previous default spec does not see it change.
    const Ref<VLDBlendSpec> loaded = defaultBlendSpec()->copy();
    copyBlendSpecContents(*loaded, *spec);
    defaultBlendSpecSlot().set(Ref<const VLDBlendSpec>(loaded));
}

VLDBlend* VLDBlendPanel::leadBlend() const {
    return dynamic_cast<VLDBlend*>(leadGraphic().get());
}

// Callers that want to change the result copy it first; the blend's own spec is replaced through
// applyBlendSpec, not edited in place.
Ref<const VLDBlendSpec> VLDBlendPanel::shownSpec() const {
    if (const VLDBlend* blend = leadBlend())
        return blend->blendSpec();
    return defaultPanelTarget();
}

// Members without a drawing path are left out, so an index into this list need not match a
// position in sortedBlendArray().
std::vector<Ref<VLDGraphic>> VLDBlendPanel::drawableMembers(const VLDBlend& blend) const {
    std::vector<Ref<VLDGraphic>> members;
    for (const Ref<VLDGraphic>& member : blend.sortedBlendArray())
        if (member->bezPathForDrawing())
            members.push_back(member);
    return members;
}

// Record i belongs to the gap between members i and i + 1, so the gap before position pos is
// record pos - 1. With two records, position 2 gives record 1, while position 0 has no gap before
// it and gives the master record. A scope of all uses the master everywhere. The position comes
// from the lead blend, whichever spec is passed, and the result lives inside that spec.
VLDBlendSpecRec& VLDBlendPanel::beforeBlendSpecRecFromBlendSpec(VLDBlendSpec& spec) const {
    const VLDBlend* blend = leadBlend();
    VLDBlendSpecRec& master = *spec.masterBlendSpecRec();
    if (!blend || spec.blendScope() == kBlendScopeAll)
        return master;
    const std::uint64_t pos = blend->lastTickledMember();
    const std::vector<Ref<VLDBlendSpecRec>>& recs = spec.blendSpecRecs();
    // pos is unsigned, so the test for at least 1 has to come before pos - 1 is used as an index.
    return pos >= 1 && pos <= recs.size() ? *recs[pos - 1] : master;
}

// The gap after position pos is record pos. With two records, position 0 gives record 0, and
// position 2, past the last gap, falls back to the master record.
VLDBlendSpecRec& VLDBlendPanel::afterBlendSpecRecFromBlendSpec(VLDBlendSpec& spec) const {
    const VLDBlend* blend = leadBlend();
    VLDBlendSpecRec& master = *spec.masterBlendSpecRec();
    if (!blend || spec.blendScope() == kBlendScopeAll)
        return master;
    const std::uint64_t pos = blend->lastTickledMember();
    const std::vector<Ref<VLDBlendSpecRec>>& recs = spec.blendSpecRecs();
    return pos < recs.size() ? *recs[pos] : master;
}

// Called with a record whose step count may have moved. Manual records are passed over, as are
// blends other than the lead one.
void VLDBlendPanel::syncIfNecessaryFromBlend(const VLDBlend& blend, const VLDBlendSpecRec& rec) {
    const VLDBlend* lead = leadBlend();
    const std::vector<Ref<VLDBlendSpecRec>>& recs = blend.blendSpec()->blendSpecRecs();
    const std::uint64_t pos = blend.lastTickledMember();
    if (rec.blendSpacing() == kBlendSpacingManual || lead != &blend || pos == 0 || recs.empty())
        return;
    const std::string* shown = nullptr;
    // Records are matched by address, so rec must be the object held in the blend's own spec; a
    // copy with equal values matches neither side.
    if (pos - 1 < recs.size() && recs[pos - 1].get() == &rec)
        shown = &state.before.steps;
    else if (pos < recs.size() && recs[pos].get() == &rec)
        shown = &state.after.steps;
    // The count is compared with the text the panel holds: with "5" shown, a count of 5 queues
    // nothing and a count of 6 queues a sync.
    if (shown && std::to_string(rec.blendSteps()) != *shown)
        queueSyncPanel();
}

void VLDBlendPanel::syncOtherPanels() const {
    VLDStylePanel& style = VLDStylePanel::formController();
    if (style.windowShows())
        style.queueSyncPanel();
}

void VLDBlendPanel::applyBlendSpec(const Ref<const VLDBlendSpec>& spec) {
    if (!spec)
        return;
    const Graphics graphics = graphicsForProcessing();
    if (!graphics.empty()) {
        platform::UndoManager* undo = undoManager();
        // Every blend's change is one step of the user's.
        if (undo)
            undo->beginUndoGrouping();
        // applyObject works through the accessors above, so each blend ends up with its own copy
        // of spec.
        for (const Ref<VLDGraphic>& graphic : graphics)
            applyObject(spec, graphic, blendSpecAccessors());
        if (undo)
            undo->endUndoGrouping();
        setPanelTarget(spec);
    }
    queueSyncPanel();
    syncOtherPanels();
}

void VLDBlendPanel::changeSpec(const std::function<void(VLDBlendSpec&)>& change, std::string_view undoName) {
    if (holdoffSync())
        return;
    // Working on a copy leaves the blend's current spec untouched until it is applied, so the old
    // state is still there to be read for the undo.
    const Ref<VLDBlendSpec> changed = shownSpec()->copy();
    change(*changed);
    applyBlendSpec(changed);
    if (platform::UndoManager* undo = undoManager(); undo && leadBlend())
        undo->setActionName(localizedAppString(undoName));
}

// Handles the one number field that means a percentage when the gap's spacing is by space, and a
// step count otherwise. Infinities and NaN are turned away first, since they have no whole number
// to convert to.
void VLDBlendPanel::changeSteps(bool before, double value) {
    if (!std::isfinite(value))
        return;
    const Ref<const VLDBlendSpec> shown = shownSpec();
    // The probe is only read, to learn the spacing kind and word the undo name before changing
    // anything. It is a copy because the record lookups need a spec that is not const.
    const Ref<VLDBlendSpec> probe = shown->copy();
    const VLDBlendSpecRec& rec =
        before ? beforeBlendSpecRecFromBlendSpec(*probe) : afterBlendSpecRecFromBlendSpec(*probe);
    const bool space = rec.blendSpacing() == kBlendSpacingSpace;
    const std::string_view side = before ? "Before" : "After";
    const std::string undoName = "Change " + std::string(side) + (space ? " Blend Percent" : " Steps");
    changeSpec(
        [this, before, space, value](VLDBlendSpec& spec) {
            VLDBlendSpecRec& rec =
                before ? beforeBlendSpecRecFromBlendSpec(spec) : afterBlendSpecRecFromBlendSpec(spec);
            const double whole = std::trunc(value);
            if (space) {
                // The typed percentage loses its fraction and becomes a share of one: 37.8 gives
                // 37, then 0.37, which is then held within the allowed range.
                rec.setBlendFillFraction(std::clamp(whole / 100, kMinFillFraction, kMaxFillFraction));
            } else {
                // Clamped while still a double, because converting a value too large for the
                // integer type would be undefined.
                rec.setBlendSteps(static_cast<std::int64_t>(
                    std::clamp(whole, static_cast<double>(kMinSteps), static_cast<double>(kMaxSteps))));
                // A typed count takes over from computed spacing; syncIfNecessaryFromBlend then
                // leaves this record alone.
                rec.setBlendSpacing(kBlendSpacingManual);
            }
        },
        undoName);
}

void VLDBlendPanel::beforeStepsAction(double value) {
    changeSteps(true, value);
}

void VLDBlendPanel::afterStepsAction(double value) {
    changeSteps(false, value);
}

void VLDBlendPanel::beforeBlendSpacingButtonAction(std::string_view title) {
    const std::int32_t spacing = VLDBlendSpecRec::blendSpacingFromName(title, true);
    // The record is looked up inside the change, in the copy changeSpec makes. A record found
    // beforehand would belong to another spec, and setting it would not reach the applied one.
    changeSpec(
        [this, spacing](VLDBlendSpec& s) { beforeBlendSpecRecFromBlendSpec(s).setBlendSpacing(spacing); },
        "Change Before Spacing");
}

void VLDBlendPanel::beforeBlendMatchPopupAction(std::string_view title) {
    const std::int32_t match = VLDBlendSpecRec::blendMatchFromName(title, true);
    changeSpec([this, match](VLDBlendSpec& s) { beforeBlendSpecRecFromBlendSpec(s).setBlendMatch(match); },
               "Change Before Match");
}

void VLDBlendPanel::afterBlendSpacingPopupAction(std::string_view title) {
    const std::int32_t spacing = VLDBlendSpecRec::blendSpacingFromName(title, true);
    changeSpec(
        [this, spacing](VLDBlendSpec& s) { afterBlendSpecRecFromBlendSpec(s).setBlendSpacing(spacing); },
        "Change After Spacing");
}

void VLDBlendPanel::afterBlendMatchPopupAction(std::string_view title) {
    const std::int32_t match = VLDBlendSpecRec::blendMatchFromName(title, true);
    changeSpec([this, match](VLDBlendSpec& s) { afterBlendSpecRecFromBlendSpec(s).setBlendMatch(match); },
               "Change After Match");
}

void VLDBlendPanel::scopePopupAction(std::string_view title) {
    const std::int32_t scope = VLDBlendSpec::blendScopeFromName(title, true);
    // Only the scope is set here. With a scope of all, the before and after lookups both return
    // the master record, so later edits on either side land there.
    changeSpec([scope](VLDBlendSpec& s) { s.setBlendScope(scope); }, "Change Blend Scope");
}

void VLDBlendPanel::orderPopupAction(std::string_view title) {
    const std::int32_t order = VLDBlendSpec::blendOrderFromName(title, true);
    changeSpec([order](VLDBlendSpec& s) { s.setBlendOrder(order); }, "Change Blend Order");
}

// Members

void VLDBlendPanel::registerInverse(std::function<void()> inverse, std::string_view undoName) {
    // Without an undo manager nothing is registered, and the callers still make their change.
    platform::UndoManager* undo = undoManager();
    if (!undo)
        return;
    undo->registerUndo(this, std::move(inverse));
    undo->setActionName(localizedAppString(undoName));
}

void VLDBlendPanel::positionAction(std::int64_t value) {
    VLDBlend* blend = leadBlend();
    if (holdoffSync() || !blend)
        return;
    const auto count = static_cast<std::int64_t>(blend->groupArray().size());
    // An index outside the members goes to the first one: with four members, both 4 and -1 select
    // 0.
    const std::int64_t index = value >= 0 && value < count ? value : 0;
    const auto old = static_cast<std::int64_t>(blend->lastTickledMember());
    // The other inverses act on whichever member is current when they run, so moves of the
    // position have to be undoable too. Choosing the same position again adds no undo step.
    if (index != old)
        registerInverse([this, old] { positionAction(old); }, "Change Blend Position");
    blend->setLastTickledMember(static_cast<std::uint64_t>(index));
    blend->didChange();
    queueSyncPanel();
    syncOtherPanels();
}

// The old colour is read and its inverse registered before the style is replaced; afterwards it
// could no longer be read from the member.
void VLDBlendPanel::recolorMember(VLDGraphic& member, const Ref<const Color>& color,
                                  std::string_view undoName,
                                  const std::function<void(const Ref<const Color>&)>& inverse) {
    const Ref<const Color> old = blendMemberColor(member);
    // Black stands in for a missing colour, because the colour actions ignore null and the undo
    // would otherwise do nothing.
    registerInverse([inverse, old] { inverse(old ? old : Color::black()); }, undoName);
    member.setGraphicStyle(blendRecolored(blendStyleOf(member), color));
}

void VLDBlendPanel::positionColorAction(const Ref<const Color>& color) {
    VLDBlend* blend = leadBlend();
    if (holdoffSync() || !blend || !color)
        return;
    VLDGraphic* current = blend->lastTickledGraphic();
    if (!current)
        return;
    recolorMember(*current, color, "Change Position Color",
                  [this](const Ref<const Color>& old) { positionColorAction(old); });
    queueSyncPanel();
    blend->didChange();
    syncOtherPanels();
}

void VLDBlendPanel::beforeColorAction(const Ref<const Color>& color) {
    VLDBlend* blend = leadBlend();
    if (holdoffSync() || !blend || !color)
        return;
    const std::vector<Ref<VLDGraphic>> sorted = blend->sortedBlendArray();
    const std::uint64_t pos = blend->lastTickledMember();
    // The first member has nothing before it. The upper test also covers a position left beyond
    // the sorted members.
    if (pos < 1 || pos >= sorted.size())
        return;
    recolorMember(*sorted[pos - 1], color, "Change Before Color",
                  [this](const Ref<const Color>& old) { beforeColorAction(old); });
    queueSyncPanel();
    blend->didChange();
}

void VLDBlendPanel::afterColorAction(const Ref<const Color>& color) {
    VLDBlend* blend = leadBlend();
    if (holdoffSync() || !blend || !color)
        return;
    const std::vector<Ref<VLDGraphic>> sorted = blend->sortedBlendArray();
    const std::uint64_t pos = blend->lastTickledMember();
    // Written as pos + 1 rather than size() - 1, which would wrap around to a huge number for an
    // empty list.
    if (pos + 1 < sorted.size()) {
        recolorMember(*sorted[pos + 1], color, "Change After Color",
                      [this](const Ref<const Color>& old) { afterColorAction(old); });
        queueSyncPanel();
    }
    blend->didChange();
}

void VLDBlendPanel::positionLineWidthAction(double value) {
    VLDBlend* blend = leadBlend();
    if (holdoffSync() || !blend)
        return;
    VLDGraphic* current = blend->lastTickledGraphic();
    const std::optional<double> width = typedLengthFromTargetUnits(value);
    if (!current || !width || *width < 0)
        return;
    const VLDGraphicStyle& style = blendStyleOf(*current);
    // A width within the tolerance counts as unchanged, so rounding in the unit conversion does
    // not add an undo step.
    if (std::fabs(*width - style.lineWidth()) <= kWidthSameTolerance)
        return;
    // Kept in the panel's units because the inverse calls this action, which converts its argument
    // back from them.
    const double old = scaleToTargetUnits(style.lineWidth());
    registerInverse([this, old] { positionLineWidthAction(old); }, "Change Position Line Width");
    const Ref<VLDMutableGraphicStyle> changed = VLDMutableGraphicStyle::withGraphicStyle(style);
    changed->setLineWidth(*width);
    current->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*changed));
    queueSyncPanel();
    blend->didChange();
    syncOtherPanels();
    flushDeferredPanelSync();
}

void VLDBlendPanel::positionStartAction(std::int64_t value) {
    VLDBlend* blend = leadBlend();
    if (holdoffSync() || !blend)
        return;
    const std::vector<Ref<VLDGraphic>> sorted = blend->sortedBlendArray();
    const std::uint64_t pos = blend->lastTickledMember();
    if (pos >= sorted.size())
        return;
    const Ref<VLDBlendSpec> changed = blend->blendSpec()->copy();
    const std::vector<Ref<VLDBlendSpecRec>>& recs = changed->blendSpecRecs();
    // The start belongs to the gap after the current member; the last member has no such gap and
    // uses the master record.
    VLDBlendSpecRec& rec = pos < recs.size() ? *recs[pos] : *changed->masterBlendSpecRec();
    // The start wraps around the member's segments.
    const std::int64_t count = blendSegmentCountOf(*sorted[pos]);
    std::int64_t start = value;
    // With four segments, -1 becomes 3 and 4 becomes 0. With none, -1 would stay -1, which the
    // later max raises to 0.
    if (start < 0)
        start = count - 1;
    else if (start > count - 1)
        start = 0;
    start = std::max<std::int64_t>(start, 0);
    if (start == rec.blendStart())
        return;
    const std::int64_t old = rec.blendStart();
    platform::UndoManager* undo = undoManager();
    // This outer group joins the inverse with whatever applyBlendSpec registers in its nested
    // group, so one undo covers both.
    if (undo)
        undo->beginUndoGrouping();
    registerInverse([this, old] { positionStartAction(old); }, "Change Blend Start");
    rec.setBlendStart(start);
    applyBlendSpec(changed);
    if (undo) {
        undo->setActionName(localizedAppString("Change Blend Start"));
        undo->endUndoGrouping();
    }
}

void VLDBlendPanel::blendHelpAction() const {
    openHelpAnchor(std::string(kHelpAnchor));
}

void VLDBlendPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<const VLDBlendSpec> current = shownSpec();
    // Loaded before anything is stored, as the user defaults receive the default spec read back
    // from the slot. A plain click stops there.
    loadDefaultPanelTarget(current);
    // Only a permanent choice (a Command-click, or no button) reaches the user defaults.
    if (!optionFlags || (*optionFlags & kPermanentDefaultFlag) != 0)
        platform::UserDefaults::standardUserDefaults().setObject(
            defaultBlendSpec()->propertyListRepresentation(), kBlendDefaultsKey);
    queueSyncPanel();
}

void VLDBlendPanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    if (!optionFlags || (*optionFlags & kPermanentDefaultFlag) != 0)
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kBlendDefaultsKey);
    // Reloading follows the removal, so a dropped entry is no longer in the user defaults by then.
    // After a plain click the entry is still stored.
    defaultBlendSpecSlot().reload();
    queueSyncPanel();
}
