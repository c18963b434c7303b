/*
 * Keeps a toolbar button's colour as a single key, draws it on the button's face and applies it
 * through the owning menu item. A key may carry a marker meaning no colour; the marker is stripped
 * for lookups and drawing but kept in the selection. New choices come from the pop-up view or the
 * menu form, are checked by canApply() and reach the item through applySpecifier(). The colour
 * list is fetched by name at each use, so the face records which list it was drawn from.
 */
#include "window/VLDColorPickToolbarView.h"

#include "window/VLDColorPickToolbarMenuItem.h"
#include "window/VLDColorPickView.h"
#include "window/VLDPickerKeys.h"
#include "window/VLDToolbarItem.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

using platform::Ref;

namespace {

// The key without its marker, or the key itself.
std::string keyWithoutNothingMarker(const std::string& key) {
    return removeNothingMarker(key).value_or(key);
}

} // namespace

VLDColorPickToolbarView::VLDColorPickToolbarView(VLDColorPickToolbarMenuItem* owner,
                                                 VLDDocumentWindowController* controller,
                                                 std::string masterImageName,
                                                 const std::optional<std::string>& key)
    : VLDPickToolbarView(owner, controller), imageName(std::move(masterImageName)) {
    const Ref<platform::ColorList> list =
        VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName());
    // The lookup strips the marker, but the key is stored with it, so a remembered "None"
    // survives. A key missing from the list gives way to the list's first key, and an empty or
    // absent list sets no selection.
    if (key && list && list->colorWithKey(keyWithoutNothingMarker(*key)))
        setInitialSpecifier({*key});
    else if (list && list->count() > 0)
        setInitialSpecifier({list->allKeys().front()});
}

VLDColorPickToolbarView::~VLDColorPickToolbarView() = default;

// Only the shape is checked: one string passes, while none or several give no value. Whether the
// key is in the colour list is left to the constructor.
std::optional<std::string>
VLDColorPickToolbarView::verifyColorSpecifier(const std::optional<std::vector<std::string>>& specifier) {
    if (!specifier || specifier->size() != 1)
        return std::nullopt;
    return specifier->front();
}

// An empty string means that nothing is selected.
std::string VLDColorPickToolbarView::colorPickKey() const {
    return selectedSpecifier().empty() ? std::string() : selectedSpecifier().front();
}

Ref<const platform::Color> VLDColorPickToolbarView::currentPickColor() const {
    const std::string key = colorPickKey();
    if (key.empty())
        return nullptr;
    const Ref<platform::ColorList> list =
        VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName());
    // With the marker stripped, a button set to "None" still finds the colour it had before.
    return list ? list->colorWithKey(keyWithoutNothingMarker(key)) : nullptr;
}

void VLDColorPickToolbarView::replaceSelectedColorKey(const std::string& old, const std::string& now) {
    // An empty key stands for no selection, so there is nothing to replace or to replace it with.
    if (old.empty() || now.empty())
        return;
    replaceSelectedSpecifier({old}, {now});
}

bool VLDColorPickToolbarView::canApply(const Specifier& specifier) const {
    if (specifier.size() != 1 || specifier.front().empty())
        return false;
    // A marked key is accepted without a lookup, because applying it sends no colour and so needs
    // none from the list.
    if (removeNothingMarker(specifier.front()))
        return true;
    const Ref<platform::ColorList> list =
        VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName());
    return list && list->colorWithKey(specifier.front());
}

// The specifier must hold a key, as front() is read without a test; canApply() accepts only those
// with exactly one.
void VLDColorPickToolbarView::applySpecifier(const Specifier& specifier) {
    auto* item = static_cast<VLDColorPickToolbarMenuItem*>(masterToolbarMenuItem());
    if (!item)
        return;
    // The colour stays null for a marked key, and null is what tells the item to apply no colour.
    // A key that has left the list ends up the same way.
    Ref<const platform::Color> color;
    if (!removeNothingMarker(specifier.front()))
        if (const Ref<platform::ColorList> list =
                VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName()))
            color = list->colorWithKey(specifier.front());
    item->colorPickViewSelectedColor(color.get());
}

Ref<platform::Image> VLDColorPickToolbarView::faceImage() const {
    // Noting the list name while drawing lets validateFace() see later whether the face is out of
    // date.
    faceListName = VLDPickMenuView::storedToolbarColorListName();
    const Ref<platform::Image> master = toolbarImageNamed(imageName);
    const Ref<const platform::Color> color = currentPickColor();
    const bool nothing = removeNothingMarker(colorPickKey()).has_value();
    return drawnFace(master.get(), [&](platform::GraphicsContext& context) {
        drawPickerArrow(context, {32.5, 8}, {27.25, 1.25}, {22, 8});
        const platform::Rect badge = platform::makeRect(2, 2, 16, 9);
        // With no colour found the badge is left unfilled, but its frame is still drawn.
        if (color)
            context.fillRect(badge, *color);
        const Ref<platform::BezierPath> outer = platform::BezierPath::pathWithRect(badge);
        outer->setLineWidth(1.25);
        context.strokePath(*outer, *platform::Color::black());
        const Ref<platform::BezierPath> inner =
            platform::BezierPath::pathWithRect(insetRect(badge, 1.1, 1.1));
        // The order of the strokes matters. The black line, 1.25 wide, reaches 0.625 inside the
        // badge's edge; the white one, centred 1.1 inside and 1.1 wide, starts at 0.55, so it
        // covers the black's inner rim and leaves no gap.
        inner->setLineWidth(1.1);
        context.strokePath(*inner, *platform::Color::white());
        if (nothing)
            drawNothingIndicator(context);
    });
}

void VLDColorPickToolbarView::validateFace() {
    // The face is redrawn only when the stored list name has changed since the last drawing.
    if (faceListName != VLDPickMenuView::storedToolbarColorListName())
        refreshFace();
}

Ref<VLDPickMenuView>
VLDColorPickToolbarView::makePickView(platform::Point anchor,
                                      const std::optional<platform::Rect>& contentFrame) {
    return platform::make<VLDColorPickView>(anchor, contentFrame, controller(),
                                            VLDPickMenuView::toolbarColorListName(), colorPickKey());
}

std::optional<VLDPickToolbarView::Specifier>
VLDColorPickToolbarView::chosenSpecifier(VLDPickMenuView& view) const {
    // The cast holds because makePickView() creates a VLDColorPickView.
    const std::optional<std::string> candidate = static_cast<VLDColorPickView&>(view).candidateColorPickKey();
    // An unchanged choice applies nothing.
    if (!candidate || *candidate == colorPickKey() || colorPickKey().empty())
        return std::nullopt;
    return Specifier{*candidate};
}

void VLDColorPickToolbarView::selectionDidChange() {
    // The menu form has its own ticks, so they are brought in line whenever the selection changes.
    if (auto* item = static_cast<VLDColorPickToolbarMenuItem*>(masterToolbarMenuItem()))
        item->updateMenuForm();
}
