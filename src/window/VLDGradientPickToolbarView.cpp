/*
 * Keeps the gradient button's selection as a list of strings and converts it to and from gradient
 * dictionaries, fills and the button's face. The strings are, in order, the gradient as XML
 * property list text, the start colour key, the end colour key and a marker for "no gradient";
 * later ones may be absent. The gradients on offer come from a drawing file and are cached in one
 * state shared by all buttons. A choice from the pick view or the text menu becomes a new
 * specifier, which applySpecifier passes to the toolbar item for the drawing. The static update
 * functions return new specifiers and leave their argument unchanged.
 */
#include "window/VLDGradientPickToolbarView.h"

#include "attributes/VLDGradientDrawing.h"
#include "attributes/VLDGradientFill.h"
#include "document/DocumentTypes.h"
#include "document/VLDDocumentDictionary.h"
#include "window/VLDGradientPickToolbarMenuItem.h"
#include "window/VLDGradientPickView.h"
#include "window/VLDPickMenuView.h"
#include "window/VLDPickerKeys.h"
#include "window/VLDToolbarItem.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/PropertyListSerialization.h"

#include <fstream>
#include <iterator>

using platform::PlistValue;
using platform::Ref;
using Specifier = VLDPickToolbarView::Specifier;

namespace {

constexpr std::string_view kGradientClassKey = "GradientFillClass";
// Reading and writing the gradients file share this key, so changing it would leave the gradients
// in existing files unfound.
constexpr std::string_view kGraphicGradientKey = "GradinetFill";
constexpr std::string_view kGraphicsListKey = "GraphicsList";
constexpr std::string_view kToolbarGradientsFile = "ToolbarGradients.vmddata";
// A horizontal gradient: the face's fallback when the specifier gives none.
constexpr std::int32_t kHorizontalGradientType = 2;
constexpr std::size_t kGradientStartIndex = 1;
constexpr std::size_t kGradientEndIndex = 2;
// The gradient text plus two colour keys. The marker may follow as a fourth string, at index 3.
constexpr std::size_t kGradientColouredSize = 3;

// The path is set only when it replaces the default location. An empty gradients list means that
// nothing has been loaded yet or that the last read found nothing.
struct ToolbarGradients {
    std::optional<std::filesystem::path> path;
    std::vector<PlistValue> gradients;
};

ToolbarGradients& toolbarGradients() {
    static ToolbarGradients state;
    return state;
}

// Reads the gradients from the graphics of the drawing's first layer, in their order there. A file
// that cannot be opened or decoded gives an empty list rather than an error.
std::vector<PlistValue> readToolbarGradients(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    PlistValue dictionary;
    Ref<const platform::ErrorInfo> error;
    if (!documentDictionaryFromData(bytes, kDocumentTypeBinary, &dictionary, &error))
        return {};
    std::vector<PlistValue> gradients;
    const PlistValue& graphics = dictionary[kDocDictLayersListKey].at(0)[kGraphicsListKey];
    for (std::size_t index = 0; index < graphics.count(); ++index) {
        // A graphic without a gradient offers none.
        const PlistValue& gradient = graphics.at(index)[kGraphicGradientKey];
        // Entries without a gradient class are dropped here, because
        // gradientDictionaryWithSpecifierArray would reject a specifier made from them.
        if (gradient.isDictionary() && !gradient[kGradientClassKey].isNull())
            gradients.push_back(gradient);
    }
    return gradients;
}

} // namespace

VLDGradientPickToolbarView::VLDGradientPickToolbarView(VLDToolbarMenuItem* owner,
                                                       VLDDocumentWindowController* controller,
                                                       const std::optional<Specifier>& specifier)
    : VLDPickToolbarView(owner, controller) {
    setInitialSpecifier(specifier ? *specifier : defaultGradientSpecifier());
}

VLDGradientPickToolbarView::~VLDGradientPickToolbarView() = default;

std::filesystem::path VLDGradientPickToolbarView::toolbarGradientsPath() {
    if (toolbarGradients().path)
        return *toolbarGradients().path;
    return std::filesystem::path(toolbarImageFolder()) / kToolbarGradientsFile;
}

// Dropping the cached gradients makes the next request read from the new path; otherwise the old
// file's gradients would stay on offer. References into the earlier list are invalid after this
// call. Passing nullopt returns to the default location.
void VLDGradientPickToolbarView::setToolbarGradientsPath(std::optional<std::filesystem::path> path) {
    toolbarGradients().path = std::move(path);
    toolbarGradients().gradients.clear();
}

const std::vector<PlistValue>& VLDGradientPickToolbarView::gradientsForGradientPick() {
    std::vector<PlistValue>& gradients = toolbarGradients().gradients;
    // An empty result is not remembered as final: while no gradients are found, each call tries
    // the file again, so a file that appears later is picked up.
    if (gradients.empty())
        gradients = readToolbarGradients(toolbarGradientsPath());
    return gradients;
}

// The counterpart of readToolbarGradients: it wraps the gradients in a drawing with one layer, one
// graphic for each gradient. The graphics hold nothing but the gradient, which is all the reader
// looks for. Returns empty data when encoding fails.
platform::PlistData
VLDGradientPickToolbarView::toolbarGradientsDrawingData(const std::vector<PlistValue>& gradients) {
    PlistValue graphics = PlistValue::array();
    for (const PlistValue& gradient : gradients) {
        PlistValue graphic = PlistValue::dictionary();
        graphic.set(platform::PlistKey::constant(kGraphicGradientKey), gradient);
        graphics.append(graphic);
    }
    PlistValue layer = PlistValue::dictionary();
    layer.set(platform::PlistKey::constant(kGraphicsListKey), graphics);
    PlistValue layers = PlistValue::array();
    layers.append(layer);
    PlistValue dictionary = PlistValue::dictionary();
    dictionary.set(platform::PlistKey::constant(kDocDictLayersListKey), layers);
    platform::PlistData data;
    Ref<const platform::ErrorInfo> error;
    if (!documentDataWithDictionary(dictionary, kDocumentTypeBinary, &data, &error))
        return {};
    return data;
}

// The text serves as the first string of a specifier, and gradientDictionaryWithSpecifierArray
// parses it back. A gradient that cannot be serialized gives an empty text.
std::string VLDGradientPickToolbarView::gradientSpecifierText(const PlistValue& gradient) {
    platform::PlistData data;
    Ref<const platform::ErrorInfo> error;
    if (!platform::PropertyListSerialization::dataFromPropertyList(
            gradient, platform::PropertyListFormat::xml, &data, &error))
        return {};
    return std::string(data.begin(), data.end());
}

PlistValue VLDGradientPickToolbarView::gradientDictionaryWithSpecifierArray(const Specifier& specifier) {
    if (specifier.empty())
        return {};
    PlistValue gradient;
    Ref<const platform::ErrorInfo> error;
    // Text that does not parse, is not a dictionary or lacks the gradient class counts as no
    // gradient, so callers need only test the result for null.
    if (!platform::PropertyListSerialization::propertyListFromData(std::string_view(specifier.front()),
                                                                   &gradient, nullptr, &error) ||
        !gradient.isDictionary() || gradient[kGradientClassKey].isNull())
        return {};
    return gradient;
}

// A specifier holding just the gradient text has no colours of its own, so the start falls back to
// the toolbar colour at position 1 and the end to the one at position 0.
std::optional<std::string>
VLDGradientPickToolbarView::startColorKeyWithSpecifierArray(const Specifier& specifier) {
    return specifier.size() >= 2 ? specifier[kGradientStartIndex] : VLDPickMenuView::toolbarColorKeyAt(1);
}

std::optional<std::string>
VLDGradientPickToolbarView::endColorKeyWithSpecifierArray(const Specifier& specifier) {
    return specifier.size() > 2 ? specifier[kGradientEndIndex] : VLDPickMenuView::toolbarColorKeyAt(0);
}

bool VLDGradientPickToolbarView::nothingPick(const Specifier& specifier) {
    return specifierIsNothingPick(specifier);
}

Specifier
VLDGradientPickToolbarView::updateGradientSpecifierWithGradientDictionary(const Specifier& specifier,
                                                                          const PlistValue& gradient) {
    // The colours carry over to the new gradient and a fourth string does not: text, start, end
    // and marker become new text, start and end, so picking a gradient also ends "None".
    return specifierUpToFirstMissing({gradientSpecifierText(gradient),
                                      startColorKeyWithSpecifierArray(specifier),
                                      endColorKeyWithSpecifierArray(specifier)});
}

Specifier VLDGradientPickToolbarView::updateGradientSpecifierWithStartColorKey(const Specifier& specifier,
                                                                               const std::string& key) {
    // Without gradient text there is nothing to attach a colour to, so an empty specifier stays
    // empty.
    if (specifier.empty())
        return {};
    return specifierUpToFirstMissing({specifier.front(), key, endColorKeyWithSpecifierArray(specifier)});
}

Specifier VLDGradientPickToolbarView::updateGradientSpecifierWithEndColorKey(const Specifier& specifier,
                                                                             const std::string& key) {
    if (specifier.empty())
        return {};
    return specifierUpToFirstMissing({specifier.front(), startColorKeyWithSpecifierArray(specifier), key});
}

Specifier VLDGradientPickToolbarView::updateGradientSpecifierWithNothingPick(const Specifier& specifier,
                                                                             bool nothing) {
    if (specifier.empty())
        return {};
    // Rebuilding from the first three parts removes a marker in fourth place. The fallback colours
    // are written out too: when both are found, a lone gradient text becomes four strings with the
    // marker and three without it.
    Specifier built =
        specifierUpToFirstMissing({specifier.front(), startColorKeyWithSpecifierArray(specifier),
                                   endColorKeyWithSpecifierArray(specifier)});
    if (nothing)
        built.emplace_back(kNothingPickMarker);
    return built;
}

// Checks a specifier from outside, such as a remembered one, before a button adopts it. One string
// needs a readable gradient, two need the marker as the second, three need both colours in the
// toolbar list, and four need the marker at the end as well. Other lengths give nullopt, and a
// valid specifier is returned unchanged.
std::optional<Specifier>
VLDGradientPickToolbarView::verifyGradientSpecifier(const std::optional<Specifier>& specifier) {
    if (!specifier || specifier->empty() || specifier->size() > kGradientColouredSize + 1)
        return std::nullopt;
    const Specifier& s = *specifier;
    if (gradientDictionaryWithSpecifierArray(s).isNull())
        return std::nullopt;
    if (s.size() == 2)
        return s[1] == kNothingPickMarker ? specifier : std::nullopt;
    if (s.size() >= kGradientColouredSize) {
        const Ref<platform::ColorList> list =
            VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName());
        // Colours are stored as keys, so a selection is refused when the list is absent or no
        // longer has one of them.
        if (!list || !list->colorWithKey(s[kGradientStartIndex]) || !list->colorWithKey(s[kGradientEndIndex]))
            return std::nullopt;
        if (s.size() == kGradientColouredSize + 1 && s[kGradientColouredSize] != kNothingPickMarker)
            return std::nullopt;
    }
    return specifier;
}

// Takes the first toolbar gradient and leaves the colours out, so they follow the toolbar's
// fallback colours. Empty when no gradients could be loaded.
Specifier VLDGradientPickToolbarView::defaultGradientSpecifier() {
    const std::vector<PlistValue>& gradients = gradientsForGradientPick();
    if (gradients.empty())
        return {};
    return {gradientSpecifierText(gradients.front())};
}

Ref<const VLDGradientFill>
VLDGradientPickToolbarView::gradientFillFromSpecifierArray(const Specifier& specifier) {
    const PlistValue dictionary = gradientDictionaryWithSpecifierArray(specifier);
    if (dictionary.isNull())
        return nullptr;
    Ref<VLDMutableGradientFill> fill = VLDMutableGradientFill::withImmutablePropertyList(dictionary);
    if (!fill)
        return nullptr;
    // Black and white are set first so that both ends have a colour whatever happens below. They
    // remain when the colour list is absent or does not know a key.
    fill->setStartGradientColor(platform::Color::black());
    fill->setEndGradientColor(platform::Color::white());
    if (const Ref<platform::ColorList> list =
            VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName())) {
        if (const std::optional<std::string> start = startColorKeyWithSpecifierArray(specifier))
            if (Ref<const platform::Color> color = list->colorWithKey(*start))
                fill->setStartGradientColor(color);
        if (const std::optional<std::string> end = endColorKeyWithSpecifierArray(specifier))
            if (Ref<const platform::Color> color = list->colorWithKey(*end))
                fill->setEndGradientColor(color);
    }
    return VLDGradientFill::withGradientFill(*fill);
}

// "None" gives the shared default fill, not null. Null means that the specifier holds no usable
// gradient.
Ref<const VLDGradientFill> VLDGradientPickToolbarView::gradientValueForSpecifier(const Specifier& specifier) {
    if (nothingPick(specifier))
        return VLDGradientFill::sharedDefaultDefault();
    return gradientFillFromSpecifierArray(specifier);
}

void VLDGradientPickToolbarView::drawGradientInRect(platform::GraphicsContext& context,
                                                    const VLDGradientFill& gradient,
                                                    const platform::Rect& r) {
    GradientDrawTarget target;
    target.fillPath = platform::BezierPath::pathWithRect(r);
    // The bounds and centre describe the same rectangle as the path, so the gradient is laid out
    // over exactly the area it fills.
    target.bounds = r;
    target.center = {midX(r), midY(r)};
    context.saveGraphicsState();
    // Graphics count y downward; the picker's views count it upward.
    platform::AffineTransform flip = platform::AffineTransform::translation(midX(r), midY(r));
    // Mirrors about the middle of r, so the rectangle maps onto itself. For y from 10 to 30 the
    // middle is 20, and a point at 12 lands at 28. Scaling without the two translations would move
    // the drawing out of r.
    flip.scaleBy(1, -1);
    flip.translateBy(-midX(r), -midY(r));
    context.concatenate(flip);
    drawGradientFill(gradient, context, target);
    // Ends the mirroring, so that whatever the caller draws next, such as the frame and arrow,
    // keeps its orientation.
    context.restoreGraphicsState();
}

Ref<platform::Image> VLDGradientPickToolbarView::faceImage() const {
    Ref<const VLDGradientFill> fill = gradientFillFromSpecifierArray(selectedSpecifier());
    // The face needs some gradient even with an empty or unreadable specifier, so the default fill
    // is redrawn as a horizontal one.
    if (!fill)
        fill = VLDGradientFill::withGradientFill(*VLDMutableGradientFill::withGradientFill(
            *VLDGradientFill::sharedDefaultDefault(), kHorizontalGradientType));
    const bool nothing = nothingPick(selectedSpecifier());
    // The order is back to front: the frame covers the gradient's edge, and the "None" sign lies
    // over the gradient, which stays visible beneath it.
    return drawnFace(nullptr, [&](platform::GraphicsContext& context) {
        drawGradientInRect(context, *fill, faceValueRect());
        drawFaceValueFrame(context, 0.5);
        drawPickerArrow(context, {32.5, 8}, {27.25, 1.25}, {22, 8});
        if (nothing)
            drawNothingIndicator(context);
    });
}

void VLDGradientPickToolbarView::applySpecifier(const Specifier& specifier) {
    // The button reaches the drawing only through its item. With an owner of another type nothing
    // is applied.
    if (auto* item = dynamic_cast<VLDGradientPickToolbarMenuItem*>(masterToolbarMenuItem()))
        item->gradientPickViewSelectedGradient(specifier);
}

Ref<VLDPickMenuView>
VLDGradientPickToolbarView::makePickView(platform::Point anchor,
                                         const std::optional<platform::Rect>& contentFrame) {
    // With nothing selected the pick view opens on the default gradient, the same starting point
    // trapGradientMenuFormAction uses.
    const Specifier start = selectedSpecifier().empty() ? defaultGradientSpecifier() : selectedSpecifier();
    return platform::make<VLDGradientPickView>(anchor, contentFrame, controller(),
                                               VLDPickMenuView::toolbarColorListName(),
                                               gradientsForGradientPick(), start);
}

// The cast relies on makePickView, which creates a VLDGradientPickView.
std::optional<Specifier> VLDGradientPickToolbarView::chosenSpecifier(VLDPickMenuView& view) const {
    // A choice is applied even when it equals the button's.
    return static_cast<VLDGradientPickView&>(view).currentGradientSpecifier();
}

// Keeps the check marks of the text menu in step with the button, whichever way the selection was
// changed.
void VLDGradientPickToolbarView::selectionDidChange() {
    if (auto* item = dynamic_cast<VLDPickToolbarMenuItem*>(masterToolbarMenuItem()))
        item->updateMenuForm();
}

void VLDGradientPickToolbarView::trapGradientMenuFormAction(std::size_t index) {
    const std::vector<PlistValue>& gradients = gradientsForGradientPick();
    // The index was fixed when the menu was built, and the gradient list may have been reloaded
    // since with fewer entries.
    if (index >= gradients.size())
        return;
    // A copy, so it still holds the former selection while the button takes the new one.
    const Specifier old = selectedSpecifier().empty() ? defaultGradientSpecifier() : selectedSpecifier();
    replaceSelectedSpecifier(old, updateGradientSpecifierWithGradientDictionary(old, gradients[index]));
}
