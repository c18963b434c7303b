/*
 * Resolves texture specifiers for the toolbar button: into the image it shows, the pattern value
 * it applies and the starting choice of its pick view. The lookups go through the texture color
 * list, which is fetched anew each time instead of being kept in the object. Choices from the menu
 * form arrive as an index into that list and are turned back into a key before they replace the
 * selection.
 */
#include "window/VLDTexturePickToolbarView.h"

#include "attributes/VLDColorListExt.h"
#include "attributes/VLDPattern.h"
#include "window/VLDTexturePickView.h"

#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/Image.h"

using platform::Ref;
using Specifier = VLDPickToolbarView::Specifier;

VLDTexturePickToolbarView::VLDTexturePickToolbarView(VLDToolbarMenuItem* owner,
                                                     VLDDocumentWindowController* controller,
                                                     const std::optional<Specifier>& specifier)
    : VLDPatternPickToolbarView(Unset{}, owner, controller) {
    // Set in this body because virtual calls made during the base constructor would not reach this
    // class's overrides, such as imageForSpecifier.
    setInitialSpecifier(specifier ? *specifier : defaultTextureSpecifier());
}

VLDTexturePickToolbarView::~VLDTexturePickToolbarView() = default;

Ref<platform::ColorList> VLDTexturePickToolbarView::textureColorList() {
    return VLDColorListExt::vldBuildTextureToolbarColorList();
}

Ref<platform::ColorList> VLDTexturePickToolbarView::pickList() const {
    return textureColorList();
}

std::optional<Specifier>
VLDTexturePickToolbarView::verifyTextureSpecifier(const std::optional<Specifier>& specifier) {
    // The size test also turns away the two-element form for no texture, even when its first key
    // is in the list.
    if (!specifier || specifier->size() != 1)
        return std::nullopt;
    const Ref<platform::ColorList> textures = textureColorList();
    return textures && textures->colorWithKey(specifier->front()) ? specifier : std::nullopt;
}

// Answers an empty specifier when the list is null or has no entries, so callers must test for
// empty before they take front().
Specifier VLDTexturePickToolbarView::defaultTextureSpecifier() {
    const Ref<platform::ColorList> textures = textureColorList();
    if (!textures || textures->count() == 0)
        return {};
    return {textures->allKeys().front()};
}

Ref<platform::Image> VLDTexturePickToolbarView::textureImageFromSpecifierArray(const Specifier& specifier) {
    if (specifier.size() != 1)
        return nullptr;
    const Ref<platform::ColorList> textures = textureColorList();
    // An unknown key leaves texture null, and the caller gets a null image just as for a specifier
    // of the wrong length.
    const Ref<const platform::Color> texture = textures ? textures->colorWithKey(specifier.front()) : nullptr;
    return texture ? texture->patternImage() : nullptr;
}

Ref<platform::Image> VLDTexturePickToolbarView::imageForSpecifier(const Specifier& specifier) const {
    return textureImageFromSpecifierArray(specifier);
}

Ref<const VLDPattern> VLDTexturePickToolbarView::patternValueForSpecifier(const Specifier& specifier) const {
    // Tested first because a nothing pick is not a single key: the image lookup below would answer
    // null for it instead of the default pattern.
    if (nothingPick(specifier))
        return VLDPattern::sharedDefaultDefault();
    return patternFillWithImage(textureImageFromSpecifierArray(specifier));
}

void VLDTexturePickToolbarView::trapPatternMenuFormAction(std::size_t index) {
    const Ref<platform::ColorList> textures = textureColorList();
    // The index comes from a menu built earlier, so it is checked against the list as it is now:
    // with 5 textures, 4 is the last one accepted and 5 is ignored.
    if (!textures || index >= textures->count())
        return;
    const Specifier chosen{textures->allKeys()[index]};
    if (verifyTextureSpecifier(chosen))
        replaceSelectedSpecifier(selectedSpecifier(), chosen);
}

Ref<VLDPickMenuView>
VLDTexturePickToolbarView::makePickView(platform::Point anchor,
                                        const std::optional<platform::Rect>& contentFrame) {
    // The pick view opens on the current choice, including a nothing pick, and falls back to the
    // first texture only when nothing has been set.
    const Specifier start = selectedSpecifier().empty() ? defaultTextureSpecifier() : selectedSpecifier();
    // The image function captures nothing, so it does not depend on the lifetime of this button.
    return platform::make<VLDTexturePickView>(
        anchor, contentFrame, controller(), VLDPickMenuView::toolbarColorListName(), pickList(), start,
        [](const Specifier& s) { return textureImageFromSpecifierArray(s); });
}
