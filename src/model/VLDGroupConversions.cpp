/*
 * Conversions build a new group of the receiver's own class and fill it through
 * addConvertedMember, inside withMemberTagsCounted so that checking the fresh tags stays cheap. If
 * no new group can be made, the result is an empty list. Nested pivot knobs carry one running
 * number across the members, so the methods that count, hit-test and resolve them must walk the
 * members in the same order. Other queries are put together from the members' answers, some
 * walking from the bottom member up and some from the top down. The image tiling check, unlike the
 * conversions, edits the group in place.
 */
#include "model/VLDGroup.h"

#include "foundation/PlaneGeometry.h"
#include "model/ImageTiling.h"
#include "model/VLDFontConversionRecord.h"

#include "platform/AttributedString.h"

#include <algorithm>
#include <cmath>
#include <optional>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// The targets of convertToClass that rebuild the group, and the classes an icon-set specifier is made of
// (exactly these classes, not their subclasses).
constexpr std::string_view kGroupClassName = "VLDGroup";
constexpr std::string_view kJoinClassName = "VLDJoin";
constexpr std::string_view kBlendClassName = "VLDBlend";
constexpr std::string_view kRectangleClassName = "VLDRectangle";
constexpr std::string_view kTextAreaClassName = "VLDTextArea";
// The touch bar of text, chosen for groups of a few members that hold text areas.
constexpr std::string_view kTextGroupTouchBar = "com.velonmar.text.group.touchbarID";
constexpr std::size_t kTouchBarMemberLimit = 9;
// Below this width or height a group has nothing to draw as a library record.
constexpr double kLibRecordMinimumExtent = 0.005;

// A converted or copied graphic gets a fresh tag, made unique in the document of the graphic it came
// from; a graphic with an outline of its own rebuilds it.
void retagGraphic(VLDGraphic& fresh, const VLDGraphic& source) {
    // The document is asked of source, the graphic being replaced, and not of fresh. With a
    // document, setting the tag goes through it so that uniqueness can be enforced; without one
    // there is nothing to compare with, and the built tag is stored as it is.
    std::uint32_t tag = 0;
    std::string tagString = buildGraphicTagStringSettingTag(&tag);
    if (GraphicDocument* document = source.graphicDocument()) {
        document->setTagStringForGraphic(fresh, tag, std::move(tagString));
    } else {
        fresh.setGraphicTag(tag);
        fresh.setGraphicTagString(std::move(tagString));
    }
    // Runs on both paths, after the tag is set.
    fresh.bezCreate();
}

} // namespace

// Conversions

void VLDGroup::initWithGroup(const VLDGroup& group) {
    // Takes over the shadow and nothing else: members are added by the caller.
    setGraphicShadow(group.graphicShadow());
}

namespace {

using Accepts = bool (VLDGraphic::*)() const;
using Convert = Graphics (VLDGraphic::*)() const;

} // namespace

// The two member pointers are a test and a conversion for the same kind of transform, so one body
// serves rotation, scaling and free transform. A group that passes the test is returned itself,
// not as a copy, so a caller that changes the result changes the receiver. A nested group that
// fails the test is rebuilt the same way when its own conversion is called.
std::vector<Ref<VLDGraphic>> VLDGroup::convertForTransform(Accepts accepts, Convert convert) const {
    if ((this->*accepts)())
        return {Ref<VLDGraphic>::retaining(const_cast<VLDGroup*>(this))};
    // A new group of the receiver's own kind, with that kind's defaults: the shadow is not taken over.
    const Ref<VLDGraphic> made = makeGraphicOfSameClass();
    VLDGroup* group = made->asGroup();
    if (!group)
        return {};
    // Members that take the transform are copied, the others converted; one without a conversion is
    // dropped.
    withMemberTagsCounted([&] {
        const AddingMembers adding(*group);
        for (const Ref<VLDGraphic>& member : groupArray())
            addConvertedMember(*group, *member,
                               ((*member).*accepts)() ? Graphics{member->copy()} : ((*member).*convert)());
    });
    return {made};
}

std::vector<Ref<VLDGraphic>> VLDGroup::convertForRotation() const {
    return convertForTransform(&VLDGraphic::acceptsRotationTransform, &VLDGraphic::convertForRotation);
}

std::vector<Ref<VLDGraphic>> VLDGroup::convertForScaling() const {
    return convertForTransform(&VLDGraphic::acceptsScalingTransform, &VLDGraphic::convertForScaling);
}

std::vector<Ref<VLDGraphic>> VLDGroup::convertForFreeTransform() const {
    return convertForTransform(&VLDGraphic::acceptsFreeTransform, &VLDGraphic::convertForFreeTransform);
}

// Any target other than the three group classes is left to the base class. For those three the
// result holds one new group, or nothing when the new graphic is not a group.
std::vector<Ref<VLDGraphic>> VLDGroup::convertToClass(std::string_view targetClass) const {
    if (targetClass != kGroupClassName && targetClass != kJoinClassName && targetClass != kBlendClassName)
        return VLDGraphic::convertToClass(targetClass);
    // The target only chooses this path: the new group keeps the receiver's class, and its shadow.
    const Ref<VLDGraphic> made = makeGraphicOfSameClass();
    VLDGroup* group = made->asGroup();
    if (!group)
        return {};
    group->initWithGroup(*this);
    withMemberTagsCounted([&] {
        const AddingMembers adding(*group);
        for (const Ref<VLDGraphic>& member : groupArray()) {
            Graphics graphics;
            // Members are not converted to targetClass; what counts is whether they can rotate.
            // One that accepts rotation is copied, one that names a class for rotation is
            // converted to that class, and one that names none leaves the list empty and so drops
            // out of the new group.
            if (member->acceptsRotationTransform())
                graphics.push_back(member->copy());
            else if (const std::string_view rotationClass = member->conversionClassForRotation();
                     !rotationClass.empty())
                graphics = member->convertToClass(rotationClass);
            addConvertedMember(*group, *member, graphics);
        }
    });
    return {made};
}

void VLDGroup::withMemberTagsCounted(const std::function<void()>& work) const {
    // Each converted member takes a fresh tag, checked against the drawing's: a large group's are
    // counted once rather than each gone over the whole drawing, and so are those of a nest of small
    // groups, each of which converts its own members in turn. Counted only as far as tells a few from many.
    constexpr std::size_t kMembersCounted = 64;
    // The tags belong to the document, so without one there is nothing to count and the work
    // simply runs.
    if (GraphicDocument* document = graphicDocument())
        document->withTagsCounted(membersWithin(kMembersCounted), work);
    else
        work();
}

// Counts members at every depth, a nested group as one plus its own members, and stops once the
// limit is reached. With a limit of 64, a group of three whose second member is a group of five
// gives 1, then 2 + 5 = 7, then 8. With a limit of 4 the same group gives 4 without looking
// further.
std::size_t VLDGroup::membersWithin(std::size_t most) const {
    std::size_t count = 0;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (++count >= most)
            return most;
        // The check above has returned if the limit was met, so the remainder passed down is at
        // least 1.
        if (const VLDGroup* inner = member->asGroup())
            count += inner->membersWithin(most - count);
        if (count >= most)
            return most;
    }
    return count;
}

// One member may turn into several graphics, or into none when the list is empty. This runs on the
// source group, while made receives the graphics in the order they are listed.
void VLDGroup::addConvertedMember(VLDGroup& made, const VLDGraphic& member, const Graphics& graphics) const {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic)
            continue;
        // The order matters: the graphic has its new tag before it enters the new group, and
        // followConvertedMember runs only when the group already holds it.
        retagGraphic(*graphic, member);
        made.groupAddGraphic(graphic);
        followConvertedMember(member, *graphic, made);
    }
}

// Nested pivots

bool VLDGroup::anyNestedPivots() const {
    // Stops at the first member that has one; an empty group has none.
    return std::any_of(groupArray().begin(), groupArray().end(),
                       [](const Ref<VLDGraphic>& member) { return member->anyNestedPivots(); });
}

std::int64_t VLDGroup::numberNestedPivotKnobs() const {
    // The sum is also how many numbers this group takes up in an enclosing group, so it must agree
    // with the numbering used by the hit test and the lookup below.
    std::int64_t count = 0;
    for (const Ref<VLDGraphic>& member : groupArray())
        count += member->numberNestedPivotKnobs();
    return count;
}

// Turns a member's own knob number into the group's by adding the knobs of the members before it.
// With members of 2, 0 and 3 knobs, a hit on knob 2 of the third gives 2 + 2 = 4. Where knobs
// overlap, the earlier member in the list wins.
std::int64_t VLDGroup::pivotNestedKnobUnderPoint(Point point) const {
    std::int64_t before = 0;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        const std::int64_t count = member->numberNestedPivotKnobs();
        if (count > 0) {
            const std::int64_t knob = member->pivotNestedKnobUnderPoint(point);
            if (knob != kNoKnob)
                return before + knob;
        }
        // A member that was not hit still uses up its numbers; leaving this out would shift the
        // knobs of the members after it.
        before += count;
    }
    return kNoKnob;
}

// The reverse of the hit test. Knob numbers start at 1, so a member owns those above the running
// count, up to and including count more. With members of 2, 0 and 3 knobs, knob 4 passes the first
// two and falls to the third with before = 2, which makes it that member's knob 2. Zero, negative
// or too large numbers give null and leave before unset.
VLDGraphic* VLDGroup::memberForNestedPivotKnob(std::int64_t knob, std::int64_t* before) const {
    std::int64_t counted = 0;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        const std::int64_t count = member->numberNestedPivotKnobs();
        if (knob > counted && knob <= counted + count) {
            *before = counted;
            return member.get();
        }
        counted += count;
    }
    return nullptr;
}

// A number that belongs to no member yields the default point, which a caller cannot tell from a
// real pivot at that place.
Point VLDGroup::nestedPivotForKnob(std::int64_t knob) const {
    std::int64_t before = 0;
    const VLDGraphic* member = memberForNestedPivotKnob(knob, &before);
    return member ? member->nestedPivotForKnob(knob - before) : Point();
}

// Returns false when no member owns the knob, and vector is then left alone. Otherwise the owner
// gets the caller's pointer itself along with its own knob number.
bool VLDGroup::resizePivotKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    std::int64_t before = 0;
    VLDGraphic* member = memberForNestedPivotKnob(knob, &before);
    return member && member->resizePivotKnob(knob - before, vector, modifierFlags);
}

void VLDGroup::drawNestedPivotHandlesInView(platform::GraphicsContext& context) const {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->drawNestedPivotHandlesInView(context);
}

// Other questions

bool VLDGroup::possibleIconSetSpecifier() const {
    // The count is checked first because both entries are read by index below.
    if (groupArray().size() != 2)
        return false;
    const std::string_view first = groupArray()[0]->className();
    const std::string_view second = groupArray()[1]->className();
    return (first == kRectangleClassName && second == kTextAreaClassName) ||
           (first == kTextAreaClassName && second == kRectangleClassName);
}

// The specifier check guarantees one rectangle and one text area, so if the first member is not
// the rectangle the second must be. The returned pointer is not an owning one.
VLDGraphic* VLDGroup::boundsIconSet() const {
    if (!possibleIconSetSpecifier())
        return nullptr;
    return groupArray()[0]->className() == kRectangleClassName ? groupArray()[0].get()
                                                               : groupArray()[1].get();
}

// Null means the group is not an icon-set specifier; otherwise the result is whatever contents the
// text area gives.
Ref<const platform::AttributedString> VLDGroup::nameIconSet() const {
    if (!possibleIconSetSpecifier())
        return nullptr;
    const Ref<VLDGraphic>& text =
        groupArray()[0]->className() == kTextAreaClassName ? groupArray()[0] : groupArray()[1];
    return text->vldContents();
}

void VLDGroup::drawLibRecordInRect(platform::GraphicsContext& context, const Rect& rect) const {
    const Rect visible = visibleBounds();
    // This also keeps the divisions below away from zero extents.
    if (visible.size.width <= kLibRecordMinimumExtent || visible.size.height <= kLibRecordMinimumExtent)
        return;
    // The smaller ratio lets the whole group fit without distortion. Bounds of 200 by 100 in a 50
    // by 50 rect give min(0.25, 0.5) = 0.25, so the drawing is 50 by 25 and starts 25 - 12.5 =
    // 12.5 below the rect's origin value in y.
    const double scale =
        std::min(rect.size.width / visible.size.width, rect.size.height / visible.size.height);
    // The scaled bounds centred in rect.
    const Point offset{rect.origin.x + rect.size.width * 0.5 - visible.size.width * scale * 0.5,
                       rect.origin.y + rect.size.height * 0.5 - visible.size.height * scale * 0.5};
    for (const Ref<VLDGraphic>& member : groupArray()) {
        // Each member's place is measured from the group's visible origin before scaling, so the
        // members keep their relative positions. At a scale of 0.25, a member 40 to the right of
        // that origin lands 10 to the right of offset.
        const Rect bounds = member->visibleBounds();
        const Rect scaled{{offset.x + (bounds.origin.x - visible.origin.x) * scale,
                           offset.y + (bounds.origin.y - visible.origin.y) * scale},
                          {bounds.size.width * scale, bounds.size.height * scale}};
        member->drawLibRecordInRect(context, scaled);
    }
}

std::optional<std::string> VLDGroup::preferredTouchBar() const {
    // An empty group holds no text: it gets no text bar either.
    if (groupArray().empty() || groupArray().size() > kTouchBarMemberLimit)
        return std::nullopt;
    const auto texts = static_cast<std::size_t>(
        std::count_if(groupArray().begin(), groupArray().end(),
                      [](const Ref<VLDGraphic>& member) { return member->isTextArea(); }));
    // Either exactly one member is text, whatever the others are, or all of them are. Two text
    // areas and a rectangle give texts = 2 of 3 and so no bar.
    if (texts == 1 || texts == groupArray().size())
        return std::string(kTextGroupTouchBar);
    return std::nullopt;
}

// The base class's answer for the group comes first; after that the members are asked from the
// last to the first, so the topmost match wins.
VLDGraphic* VLDGroup::editableContentAtPoint(Point point) {
    if (VLDGraphic* own = VLDGraphic::editableContentAtPoint(point))
        return own;
    for (auto member = groupArray().rbegin(); member != groupArray().rend(); ++member)
        if (VLDGraphic* found = (*member)->editableContentAtPoint(point))
            return found;
    return nullptr;
}

// A group of one hands focus on to its member, so a chain of single-member groups resolves to what
// lies inside.
VLDGraphic* VLDGroup::focusGraphic() {
    return groupArray().size() == 1 ? groupArray().front()->focusGraphic() : VLDGraphic::focusGraphic();
}

// With no members or several, the answer is no, without asking the base class.
bool VLDGroup::acceptsTextInsert() const {
    return groupArray().size() == 1 && groupArray().front()->acceptsTextInsert();
}

// One refusing member is enough to refuse for the group. An empty group accepts, since nothing
// refuses.
bool VLDGroup::acceptsConvertToFilledShape() const {
    for (auto member = groupArray().rbegin(); member != groupArray().rend(); ++member)
        if (!(*member)->acceptsConvertToFilledShape())
            return false;
    return true;
}

void VLDGroup::convertToFilledShapes(std::vector<Ref<VLDGraphic>>* graphics) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->convertToFilledShapes(graphics);
}

void VLDGroup::loadFontConversionInfo(std::vector<Ref<VLDFontConversionRecord>>* records) const {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->loadFontConversionInfo(records);
    // The group's own records come after those of its members, so the order in the list follows
    // the nesting from the inside out.
    VLDGraphic::loadFontConversionInfo(records);
}

void VLDGroup::addColorsToColorList(VLDColorList& list) const {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->addColorsToColorList(list);
}

void VLDGroup::addColorsToPairColorList(VLDPairColorList& list) const {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->addColorsToPairColorList(list);
}

// A member's description may itself be that of a group, so nested groups print their own index
// lines inside this text, each numbered from 0.
std::string VLDGroup::description() const {
    std::string text = VLDGraphic::description();
    for (std::size_t index = 0; index < groupArray().size(); ++index) {
        const VLDGraphic& member = *groupArray()[index];
        text += "--------------group index = " + std::to_string(index) + " -------------\n";
        text += member.description() + member.connectionDescription();
    }
    return text;
}

// Colour-space targets and PDF images are the members'; the group adds nothing of its own.
void VLDGroup::loadAllColorSpaceTargets(std::vector<Ref<VLDGraphic>>* targets) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->loadAllColorSpaceTargets(targets);
}

void VLDGroup::loadActiveColorSpaceTargets(std::vector<Ref<VLDGraphic>>* targets) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->loadActiveColorSpaceTargets(targets);
}

void VLDGroup::loadPDFImages(platform::Object* images) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->loadPDFImages(images);
}

// The angle is that of the reference graphic alone, or 0 when there is none.
double VLDGroup::orientationGraphic() const {
    const VLDGraphic* reference = graphicForReference();
    return reference ? reference->orientationGraphic() : 0;
}

// Image tiles

namespace {

// Tiles of one picture share their scale, turn and skew; only their places differ.
constexpr double kTileTransformTolerance = 0.001;

// Compares the four linear terms one by one and leaves the translation out. A missing transform
// counts as all zeros: two missing ones match, but a missing one does not match an identity, whose
// m11 and m22 are 1.
bool sameLinearTransform(const std::optional<VLDAffineTrans>& a, const std::optional<VLDAffineTrans>& b) {
    const platform::AffineTransformStruct zero{0, 0, 0, 0, 0, 0};
    const platform::AffineTransformStruct& m = a ? a->transformStruct() : zero;
    const platform::AffineTransformStruct& n = b ? b->transformStruct() : zero;
    return std::fabs(m.m11 - n.m11) <= kTileTransformTolerance &&
           std::fabs(m.m12 - n.m12) <= kTileTransformTolerance &&
           std::fabs(m.m21 - n.m21) <= kTileTransformTolerance &&
           std::fabs(m.m22 - n.m22) <= kTileTransformTolerance;
}

} // namespace

// Nested groups are handled first, each with its own images, so tiles are not joined across group
// boundaries. Only members of exactly the plain group class are entered; joins and blends are
// passed over.
void VLDGroup::imageTilingCheck() {
    Graphics images;
    // The loop walks a copy of the list, which keeps its members alive and its iteration valid
    // whatever happens to the group meanwhile.
    for (const Ref<VLDGraphic>& member : Graphics(members)) {
        if (member->isImage())
            images.push_back(member);
        else if (member->className() == kGroupClassName)
            member->asGroup()->imageTilingCheck();
    }
    if (images.size() < kMinImagesForTiling)
        return;
    // The first image sets the standard. Images that differ from it stay in the group untouched,
    // even if they match one another.
    const std::optional<VLDAffineTrans> reference = images.front()->graphicTransform();
    Graphics matching;
    for (const Ref<VLDGraphic>& image : images) {
        if (sameLinearTransform(image->graphicTransform(), reference))
            matching.push_back(image);
    }
    // The position is looked up afresh for each tile because every removal shifts the indexes
    // after it. A tile that is no longer a member is ignored. The images list still holds a
    // reference, so removing a tile here does not destroy it.
    joinAbuttingImageGraphics(matching, [this](VLDGraphic& tile) {
        const auto held =
            std::find_if(members.begin(), members.end(),
                         [&tile](const Ref<VLDGraphic>& member) { return member.get() == &tile; });
        if (held != members.end())
            groupRemoveGraphicAtIndex(static_cast<std::size_t>(held - members.begin()));
    });
}
