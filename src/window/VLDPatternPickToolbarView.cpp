/*
 * Turns a specifier, a short list of strings, into a pattern image, and that image into the fill
 * for the drawing or the face of the button. The first string names a pattern; in a list of three
 * or more, the second and third name the colours that replace black and white; a marker at the end
 * means no pattern while the keys before it are kept. The static update methods leave their
 * argument alone and return a new specifier, and verifyPatternSpecifier decides which shapes are
 * accepted. Colours and patterns are held as keys and looked up in their lists at each use, so a
 * key that is no longer listed shows up as a missing image or a failed check.
 */
#include "window/VLDPatternPickToolbarView.h"

#include "attributes/VLDColorListExt.h"
#include "attributes/VLDImageEdits.h"
#include "attributes/VLDPattern.h"
#include "window/VLDPatternPickToolbarMenuItem.h"
#include "window/VLDPatternPickView.h"
#include "window/VLDPickerKeys.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

using platform::Ref;
using Specifier = VLDPickToolbarView::Specifier;

namespace {

// Where a recoloured specifier keeps its colour keys.
constexpr std::size_t kBlackKeyIndex = 1;
constexpr std::size_t kWhiteKeyIndex = 2;
constexpr std::size_t kRecolouredSize = 3;

// A missing list counts the same as an unknown key, so verification fails instead of dereferencing
// null.
bool namesColorOf(const platform::ColorList* list, const std::string& key) {
    return list && list->colorWithKey(key);
}

} // namespace

VLDPatternPickToolbarView::VLDPatternPickToolbarView(VLDToolbarMenuItem* owner,
                                                     VLDDocumentWindowController* controller,
                                                     const std::optional<Specifier>& specifier)
    : VLDPickToolbarView(owner, controller) {
    setInitialSpecifier(specifier ? *specifier : defaultPatternSpecifier());
}

// Leaves the specifier unset, so a derived class that uses this constructor has to supply the
// initial one itself.
VLDPatternPickToolbarView::VLDPatternPickToolbarView(Unset, VLDToolbarMenuItem* owner,
                                                     VLDDocumentWindowController* controller)
    : VLDPickToolbarView(owner, controller) {}

VLDPatternPickToolbarView::~VLDPatternPickToolbarView() = default;

Ref<platform::ColorList> VLDPatternPickToolbarView::patternColorList() {
    return VLDColorListExt::vldBuildPatternToolbarColorList();
}

Ref<platform::ColorList> VLDPatternPickToolbarView::pickList() const {
    return patternColorList();
}

std::optional<std::string>
VLDPatternPickToolbarView::patternColorKeyWithSpecifierArray(const Specifier& specifier) {
    return specifier.empty() ? std::nullopt : std::optional<std::string>(specifier.front());
}

std::optional<std::string>
VLDPatternPickToolbarView::blackColorKeyWithSpecifierArray(const Specifier& specifier) {
    // The test is on the full recoloured size because a list of two has the nothing marker at this
    // index, not a colour. Shorter lists get the toolbar list's colour at 1 for black, and the
    // method below takes the one at 0 for white.
    return specifier.size() >= kRecolouredSize ? specifier[kBlackKeyIndex]
                                               : VLDPickMenuView::toolbarColorKeyAt(1);
}

std::optional<std::string>
VLDPatternPickToolbarView::whiteColorKeyWithSpecifierArray(const Specifier& specifier) {
    return specifier.size() >= kRecolouredSize ? specifier[kWhiteKeyIndex]
                                               : VLDPickMenuView::toolbarColorKeyAt(0);
}

bool VLDPatternPickToolbarView::nothingPick(const Specifier& specifier) {
    return specifierIsNothingPick(specifier);
}

Specifier VLDPatternPickToolbarView::updatePatternSpecifierWithPatternColorKey(const Specifier& specifier,
                                                                               const std::string& key) {
    // A recoloured specifier keeps its colours under the new pattern and loses its marker; a
    // shorter one becomes the key alone. With key c, the list a, black, white, marker turns into
    // c, black, white, while a, marker turns into c.
    if (specifier.size() == kRecolouredSize || specifier.size() == kRecolouredSize + 1)
        return specifierUpToFirstMissing(
            {key, blackColorKeyWithSpecifierArray(specifier), whiteColorKeyWithSpecifierArray(specifier)});
    return {key};
}

// Makes a plain specifier a recoloured one: pattern p with black key b gives p, b and the
// toolbar's default white. The marker is not carried over, so choosing a colour also ends a
// nothing pick.
Specifier VLDPatternPickToolbarView::updatePatternSpecifierWithBlackColorKey(const Specifier& specifier,
                                                                             const std::string& key) {
    return specifierUpToFirstMissing(
        {patternColorKeyWithSpecifierArray(specifier), key, whiteColorKeyWithSpecifierArray(specifier)});
}

Specifier VLDPatternPickToolbarView::updatePatternSpecifierWithWhiteColorKey(const Specifier& specifier,
                                                                             const std::string& key) {
    return specifierUpToFirstMissing(
        {patternColorKeyWithSpecifierArray(specifier), blackColorKeyWithSpecifierArray(specifier), key});
}

Specifier VLDPatternPickToolbarView::updatePatternSpecifierWithNothingPick(const Specifier& specifier,
                                                                           bool nothing) {
    // Rebuilding from the three keys drops a marker that is already there, so asking for nothing
    // twice does not append it twice.
    Specifier built = specifierUpToFirstMissing({patternColorKeyWithSpecifierArray(specifier),
                                                 blackColorKeyWithSpecifierArray(specifier),
                                                 whiteColorKeyWithSpecifierArray(specifier)});
    if (nothing)
        built.emplace_back(kNothingPickMarker);
    return built;
}

// Accepts four shapes: pattern; pattern, marker; pattern, black, white; and those three with the
// marker. The result is the specifier unchanged or nullopt, never a repaired version. The length
// test comes first because the checks after it index into the list.
std::optional<Specifier>
VLDPatternPickToolbarView::verifyPatternSpecifier(const std::optional<Specifier>& specifier) {
    if (!specifier || specifier->empty() || specifier->size() > kRecolouredSize + 1)
        return std::nullopt;
    const Specifier& s = *specifier;
    const Ref<platform::ColorList> patterns = patternColorList();
    if (!namesColorOf(patterns.get(), s[0]))
        return std::nullopt;
    // Two strings are valid only as a pattern with the marker; a pattern with a single colour is
    // refused.
    if (s.size() == 2)
        return s[1] == kNothingPickMarker ? specifier : std::nullopt;
    if (s.size() >= kRecolouredSize) {
        const Ref<platform::ColorList> colors =
            VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName());
        // The colours are looked up in the toolbar's colour list, so keys that exist only in
        // another list are refused here, although patternImageFromSpecifierArray can be given a
        // different list name.
        if (!namesColorOf(colors.get(), s[kBlackKeyIndex]) || !namesColorOf(colors.get(), s[kWhiteKeyIndex]))
            return std::nullopt;
        if (s.size() == kRecolouredSize + 1 && s[kRecolouredSize] != kNothingPickMarker)
            return std::nullopt;
    }
    return specifier;
}

// The default has no colours, so its pattern is shown as stored in the list. It is empty when
// there are no patterns, and callers have to cope with that.
Specifier VLDPatternPickToolbarView::defaultPatternSpecifier() {
    const Ref<platform::ColorList> patterns = patternColorList();
    if (!patterns || patterns->count() == 0)
        return {};
    return {patterns->allKeys().front()};
}

Ref<platform::Image>
VLDPatternPickToolbarView::patternImageFromSpecifierArray(const Specifier& specifier,
                                                          const std::string& colorListName) {
    if (specifier.empty())
        return nullptr;
    const Ref<platform::ColorList> patterns = patternColorList();
    const Ref<const platform::Color> pattern = patterns ? patterns->colorWithKey(specifier.front()) : nullptr;
    if (!pattern || !pattern->patternImage())
        return nullptr;
    Ref<platform::Image> image = pattern->patternImage();
    const Ref<platform::ColorList> colors = VLDPickMenuView::pickColorList(colorListName);
    // Recolouring needs both colours. If the list, a key or the recoloured image is missing, the
    // pattern's own image is returned, so a lost colour does not lose the pattern. The marker is
    // not looked at here: a nothing pick still yields the image of its remembered pattern.
    if (colors && specifier.size() > 2) {
        const Ref<const platform::Color> black = colors->colorWithKey(specifier[kBlackKeyIndex]);
        const Ref<const platform::Color> white = colors->colorWithKey(specifier[kWhiteKeyIndex]);
        if (black && white)
            if (Ref<platform::Image> recoloured =
                    coloredImageReplacingBlackWithColor(*image, black.get(), white.get()))
                image = recoloured;
    }
    return image;
}

// The mutable pattern is only a means of building the value returned by withPattern. A null image
// gives null instead of a fill without an image, and callers choose their own fallback.
Ref<const VLDPattern> VLDPatternPickToolbarView::patternFillWithImage(const Ref<platform::Image>& image) {
    if (!image)
        return nullptr;
    Ref<VLDMutablePattern> pattern = platform::make<VLDMutablePattern>();
    pattern->setPatternFill(true);
    pattern->setPatternOverlay(false);
    pattern->setImagePattern(image);
    return VLDPattern::withPattern(*pattern);
}

Ref<const VLDPattern>
VLDPatternPickToolbarView::patternFillFromSpecifierArray(const Specifier& specifier,
                                                         const std::string& colorListName) {
    return patternFillWithImage(patternImageFromSpecifierArray(specifier, colorListName));
}

Ref<platform::Image> VLDPatternPickToolbarView::imageForSpecifier(const Specifier& specifier) const {
    return patternImageFromSpecifierArray(specifier, VLDPickMenuView::toolbarColorListName());
}

Ref<const VLDPattern> VLDPatternPickToolbarView::patternValueForSpecifier(const Specifier& specifier) const {
    // The marker has to be tested before the image is made, since the image is made without regard
    // to it. Without the marker the result can be null, when the pattern cannot be found.
    if (nothingPick(specifier))
        return VLDPattern::sharedDefaultDefault();
    return patternFillWithImage(imageForSpecifier(specifier));
}

Ref<const VLDPattern> VLDPatternPickToolbarView::currentPatternFill() const {
    // Unlike patternValueForSpecifier, this gives the fill of the remembered pattern even for a
    // nothing pick, and uses the shared default where no image can be made.
    Ref<const VLDPattern> fill = patternFillWithImage(imageForSpecifier(selectedSpecifier()));
    return fill ? fill : VLDPattern::sharedDefaultDefault();
}

Ref<platform::Image> VLDPatternPickToolbarView::faceImage() const {
    const Ref<platform::Image> tile = imageForSpecifier(selectedSpecifier());
    const bool nothing = nothingPick(selectedSpecifier());
    // The tile or its grey substitute is painted first, so that the frame and arrow lie over it.
    // The nothing indicator comes last and leaves the remembered pattern visible beneath.
    return drawnFace(nullptr, [&](platform::GraphicsContext& context) {
        if (tile)
            context.fillRect(faceValueRect(), *platform::Color::patternWithImage(tile));
        else
            context.fillRect(faceValueRect(), *platform::Color::lightGray());
        drawFaceValueFrame(context, 1);
        drawPickerArrow(context, {30.125, 8}, {26.0625, 1.875}, {22, 8});
        if (nothing)
            drawNothingIndicator(context);
    });
}

void VLDPatternPickToolbarView::applySpecifier(const Specifier& specifier) {
    // An owner of another type makes the cast null, and then nothing is sent.
    if (auto* item = dynamic_cast<VLDPatternPickToolbarMenuItem*>(masterToolbarMenuItem()))
        item->patternPickViewSelectedPattern(specifier);
}

Ref<VLDPickMenuView>
VLDPatternPickToolbarView::makePickView(platform::Point anchor,
                                        const std::optional<platform::Rect>& contentFrame) {
    const Specifier start = selectedSpecifier().empty() ? defaultPatternSpecifier() : selectedSpecifier();
    // The callback holds a counted reference to this button, so the button lives at least as long
    // as the callback that asks it for images. The reference also closes a cycle if the button in
    // turn keeps the pick view.
    Ref<const VLDPatternPickToolbarView> self = Ref<const VLDPatternPickToolbarView>::retaining(this);
    return platform::make<VLDPatternPickView>(
        anchor, contentFrame, controller(), VLDPickMenuView::toolbarColorListName(), pickList(), start,
        [self](const Specifier& specifier) { return self->imageForSpecifier(specifier); });
}

std::optional<Specifier> VLDPatternPickToolbarView::chosenSpecifier(VLDPickMenuView& view) const {
    // The unchecked cast relies on makePickView, which creates a VLDPatternPickView. A subclass
    // that makes another kind of view has to override this method too.
    return static_cast<VLDPatternPickView&>(view).currentPatternSpecifier();
}

void VLDPatternPickToolbarView::selectionDidChange() {
    // The cast goes to the base item, unlike in applySpecifier, because updateMenuForm is virtual
    // and an item of another kind can bring its own menu up to date.
    if (auto* item = dynamic_cast<VLDPickToolbarMenuItem*>(masterToolbarMenuItem()))
        item->updateMenuForm();
}

void VLDPatternPickToolbarView::trapPatternMenuFormAction(std::size_t index) {
    const Ref<platform::ColorList> patterns = pickList();
    // The index was fixed when the menu was built, so it is checked against the list as it is now.
    if (!patterns || index >= patterns->count())
        return;
    // The present colours, or the toolbar's defaults, go with the new pattern and the marker is
    // dropped. From a, black, white, marker, picking c gives c, black, white; from a alone it
    // gives c with the two default colours, where updatePatternSpecifierWithPatternColorKey would
    // give c alone.
    const Specifier& now = selectedSpecifier();
    const Specifier chosen =
        specifierUpToFirstMissing({patterns->allKeys()[index], blackColorKeyWithSpecifierArray(now),
                                   whiteColorKeyWithSpecifierArray(now)});
    // A choice that would not verify (a colour list of fewer than two colours) is ignored.
    if (verifyPatternSpecifier(chosen) && chosen.size() == kRecolouredSize)
        replaceSelectedSpecifier(now, chosen);
}
