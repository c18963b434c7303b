/*
 * Implements groups that stand in for the graphic they wrap, passing questions about conversion
 * and combining on to it. The derived kinds supply their own names and an empty instance of
 * themselves, and some change the handle colour role. The base class works through these virtual
 * methods: convertToClass wraps a single result in whatever makeGraphicOfSameClass answers, and
 * bakedMemberCopies applies whatever shownMemberTransform reports. The function at the end enters
 * the kinds, with the bind and free-transform groups, in the archive class registry.
 */
#include "model/VLDInteractive.h"

#include "attributes/VLDHandleTheme.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDBindGroup.h"
#include "model/VLDFreeTransformInteractive.h"

#include <algorithm>
#include <mutex>

using platform::Color;
using platform::Point;
using platform::Ref;

namespace {

// The frozen graphic's margin, in half handle widths before the theme's margin factor.
constexpr double kFreezeMarginFactor = 0.5;

} // namespace

// The interactive group

std::string VLDInteractive::typeNameForMenu() {
    return localizedAppString("Interactive");
}

std::string VLDInteractive::graphicDetailsName() const {
    return typeNameForMenu();
}

Ref<VLDGraphic> VLDInteractive::makeGraphicOfSameClass() const {
    return platform::make<VLDInteractive>();
}

int VLDInteractive::handleColorRole() const {
    return kUIColorInteractiveIndicator;
}

bool VLDInteractive::acceptsConvertToClass(std::string_view className) const {
    const VLDGraphic* wrapped = graphicForReference();
    return wrapped && wrapped->acceptsConvertToClass(className);
}

bool VLDInteractive::acceptsCombine() const {
    const VLDGraphic* wrapped = graphicForReference();
    return wrapped && wrapped->acceptsCombine();
}

// Apart from the image case only member 0 is converted, so further members have no part in the
// result. An empty vector means that there was no member to convert or that its own conversion
// gave nothing.
std::vector<Ref<VLDGraphic>> VLDInteractive::convertToClass(std::string_view className) const {
    if (className == kVLDImageClassName)
        return VLDGroup::convertToClass(className);
    const VLDGraphic* wrapped = graphicForReference();
    if (!wrapped)
        return {};
    const std::vector<Ref<VLDGraphic>> converted = wrapped->convertToClass(className);
    if (converted.empty())
        return {};
    if (converted.size() == 1) {
        // The cast is unchecked, so makeGraphicOfSameClass must answer a VLDGroup in each derived
        // kind. A kind without its own override would have its contents wrapped as its base class.
        const Ref<VLDGraphic> made = makeGraphicOfSameClass();
        static_cast<VLDGroup&>(*made).groupAddGraphic(converted.front());
        return {made};
    }
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics(converted);
    // The new group is a plain one, since the interactive kinds' own setters ignore the mode. A
    // Scale group, itself Fixed, whose member converts into three graphics thus ends as a Free
    // group of three.
    group->setGroupEdit(equivalentGroupEdit());
    group->setGroupEditInEffect(equivalentGroupEdit());
    return {group};
}

Ref<const Color> VLDInteractive::graphicHandleColor() const {
    // A group without a controller has no window to ask and is coloured as in a main window.
    const GraphicController* controller = graphicController();
    return handleThemeColor(handleColorRole(), !controller || controller->windowIsMain());
}

bool VLDInteractive::flipRequiresSwap(std::int32_t flipSpec) const {
    // A free-transform member forces the answer whatever flipSpec is; an empty group answers
    // false.
    return std::any_of(groupArray().begin(), groupArray().end(), [flipSpec](const Ref<VLDGraphic>& member) {
        return member->flipRequiresSwap(flipSpec) ||
               dynamic_cast<const VLDFreeTransformInteractive*>(member.get()) != nullptr;
    });
}

void VLDInteractive::expandedAllGraphics(std::vector<Ref<VLDGraphic>>* graphics) {
    VLDGraphic::expandedAllGraphics(graphics);
}

bool VLDInteractive::shownMemberTransform(platform::AffineTransform* transform) const {
    *transform = platform::AffineTransform();
    return true;
}

std::vector<Ref<VLDGraphic>> VLDInteractive::bakedMemberCopies() const {
    platform::AffineTransform shown;
    if (!shownMemberTransform(&shown))
        return {};
    const bool identity = shown == platform::AffineTransform();
    std::vector<Ref<VLDGraphic>> copies;
    for (const Ref<VLDGraphic>& member : groupArray()) {
        Ref<VLDGraphic> copy = member->copy();
        // The member's hold setting is put on the copy before the transform, so that the transform
        // runs with that setting already in force.
        copy->setHoldGraphicTransform(member->holdGraphicTransform());
        if (!identity)
            copy->transformGraphicAndGradientFill(VLDAffineTrans(shown));
        copies.push_back(std::move(copy));
    }
    return copies;
}

// Scale and edit

std::string VLDScaleEditInteractive::typeNameForMenu() {
    return localizedAppString("Scale & Edit Graphic");
}

std::string VLDScaleEditInteractive::graphicDetailsName() const {
    return localizedAppString("Edit");
}

Ref<VLDGraphic> VLDScaleEditInteractive::makeGraphicOfSameClass() const {
    return platform::make<VLDScaleEditInteractive>();
}

// Scale

std::string VLDScaleInteractive::typeNameForMenu() {
    return localizedAppString("Scale Graphic");
}

std::string VLDScaleInteractive::graphicDetailsName() const {
    return localizedAppString("Scale");
}

Ref<VLDGraphic> VLDScaleInteractive::makeGraphicOfSameClass() const {
    return platform::make<VLDScaleInteractive>();
}

// Scale and freeze replace the base's role; scale-and-edit and uniform scale keep it.
int VLDScaleInteractive::handleColorRole() const {
    return kUIColorGroupIndicator;
}

// Uniform scale

std::string VLDUniformScaleInteractive::typeNameForMenu() {
    return localizedAppString("Uniform Scale Graphic");
}

std::string VLDUniformScaleInteractive::graphicDetailsName() const {
    return localizedAppString("Uniform");
}

Ref<VLDGraphic> VLDUniformScaleInteractive::makeGraphicOfSameClass() const {
    return platform::make<VLDUniformScaleInteractive>();
}

void VLDUniformScaleInteractive::checkKnobTrackingWithModifiers(std::uint64_t) {
    setShowKnobTrackingLine(true);
}

std::int64_t VLDUniformScaleInteractive::cacheResizeByMovingKnob(std::int64_t knob, Point* vector,
                                                                 std::uint64_t modifierFlags) {
    return groupUniformCacheResizeByMovingKnob(knob, vector, modifierFlags);
}

// Frozen

std::string VLDFreezeInteractive::typeNameForMenu() {
    return localizedAppString("Frozen Graphic");
}

std::string VLDFreezeInteractive::graphicDetailsName() const {
    return localizedAppString("Freeze");
}

Ref<VLDGraphic> VLDFreezeInteractive::makeGraphicOfSameClass() const {
    return platform::make<VLDFreezeInteractive>();
}

int VLDFreezeInteractive::handleColorRole() const {
    return kUIColorFreezeInteractive;
}

// The margin follows the handle size: with a half handle width of 4 and a theme factor of 1.5 it
// is 0.5 * 4 * 1.5 = 3.
double VLDFreezeInteractive::groupBorder() const {
    return kFreezeMarginFactor * graphicHalfHandleWidth() * handleThemeSize(kUISizeRoleGroupMargin);
}

// Registration

namespace {

template <typename Group> void registerGroupClass() {
    VLDArchiveClassRegistry::registerGraphicClassOf<Group>();
}

} // namespace

void registerInteractiveGraphicClasses() {
    // Repeated calls do nothing, and a concurrent caller waits until the first has finished, so
    // the classes are registered whenever this returns. A new kind has to be added to the list
    // below.
    static std::once_flag once;
    std::call_once(once, [] {
        registerGroupClass<VLDBindGroup>();
        registerGroupClass<VLDInteractive>();
        registerGroupClass<VLDScaleEditInteractive>();
        registerGroupClass<VLDScaleInteractive>();
        registerGroupClass<VLDUniformScaleInteractive>();
        registerGroupClass<VLDFreezeInteractive>();
        registerGroupClass<VLDFreeTransformInteractive>();
    });
}
