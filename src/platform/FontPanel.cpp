/*
 * Keeps the program's shared font panel and turns the user's last choice in it into changes of
 * fonts and text attributes. A subclass reports a choice through userPickedFont or
 * userChangedEffect, which record what changed and then call the matching action. The receiver
 * calls back into convertFont or convertAttributes, which read that record, so it has to be
 * complete before the action runs. The last choice is either a font or an effect, and recording
 * one clears the other.
 */
#include "platform/FontPanel.h"

#include "platform/FontPanelHooks.h"
#include "platform/HookSlot.h"

#include "platform/FontManager.h"
#include "platform/Shadow.h"

namespace platform {

namespace {

struct SharedFontPanel {
    HookSlot<FontPanelHooks> maker;
    std::unique_ptr<FontPanel> panel;
};

SharedFontPanel& sharedFontPanelSlot() {
    static SharedFontPanel state;
    return state;
}

} // namespace

FontPanel* FontPanel::sharedFontPanel() {
    SharedFontPanel& state = sharedFontPanelSlot();
    // Hooks are used only while there is no panel; once made, the same panel is returned on each
    // call until other hooks are installed.
    if (FontPanelHooks* hooks = state.maker.installed(); !state.panel && hooks)
        state.panel = hooks->makeFontPanel();
    return state.panel.get();
}

bool FontPanel::sharedFontPanelExists() {
    return sharedFontPanelSlot().panel != nullptr;
}

void installFontPanelHooks(FontPanelHooks* hooks) {
    SharedFontPanel& state = sharedFontPanelSlot();
    // The old panel goes first, so the next sharedFontPanel call builds one with the new hooks
    // instead of returning the old maker's.
    state.panel.reset();
    state.maker.install(hooks);
}

void FontPanel::setPanelFont(const Ref<const Font>& font, bool isMultiple) {
    if (!font)
        return;
    shown = font;
    multiple = isMultiple;
    showFont(*shown);
}

void FontPanel::setAccessory(std::unique_ptr<FontPanelAccessory> value) {
    // The old accessory stays owned here until showAccessory returns, so the subclass can still
    // take it out of its controls. It is destroyed when this function ends.
    std::unique_ptr<FontPanelAccessory> previous = std::move(shownAccessory);
    shownAccessory = std::move(value);
    showAccessory(shownAccessory.get(), previous.get());
}

Ref<const Font> FontPanel::convertFont(const Ref<const Font>& font) const {
    if (!font)
        return nullptr;
    Ref<const Font> converted = font;
    // Family comes before face because convertFontToFace looks for the style name within the
    // family of the font it is given. If only the size was picked, say 18, a bold 12-point font
    // becomes bold at 18.
    if (familyChanged)
        converted = FontManager::convertFontToFamily(converted, shown->familyName());
    if (faceChanged)
        converted = FontManager::convertFontToFace(converted, shown->faceName());
    if (sizeChanged)
        converted = FontManager::convertFontToSize(converted, shown->pointSize());
    return converted ? converted : font;
}

namespace {

// The line kind sits in the style word's four low bits, beside its pattern and by-word bit.
constexpr std::int64_t kFontPanelLineKindBits = 0xF;

// The shadow's drop: 4 points down and to the right of the text, softly blurred.
constexpr double kEffectShadowDropX = 2.88;
// Together with the x drop this gives the 4 points: the square root of 8.29 + 7.73 is about 4.0.
constexpr double kEffectShadowDropY = -2.78;
constexpr double kEffectShadowBlur = 2.41;

std::string_view keyOfEffect(FontPanelEffect effect) {
    switch (effect) {
    case FontPanelEffect::underline:
        return kUnderlineStyleAttributeName;
    case FontPanelEffect::strikethrough:
        return kStrikethroughStyleAttributeName;
    case FontPanelEffect::shadow:
        return kShadowAttributeName;
    }
    return kUnderlineStyleAttributeName;
}

} // namespace

Ref<const Shadow> FontPanel::effectShadow() {
    return Shadow::shadow({kEffectShadowDropX, kEffectShadowDropY}, kEffectShadowBlur);
}

bool FontPanel::drawsEffect(const TextAttributes& attributes, FontPanelEffect effect) {
    if (effect == FontPanelEffect::shadow)
        return attributes.shadow() != nullptr;
    const AttributeValue* word = attributes.find(keyOfEffect(effect));
    // Only the kind bits count: a word of 0x100 carries a pattern but no line, so it does not
    // draw.
    return word && (word->integer() & kFontPanelLineKindBits) != kUnderlineStyleNone;
}

TextAttributes FontPanel::convertAttributes(const TextAttributes& attributes) const {
    TextAttributes converted = attributes;
    // A pending effect change returns from inside this block, so the run's font is left alone.
    if (effectChange) {
        const std::string_view key = keyOfEffect(effectChange->effect);
        if (!effectChange->on) {
            converted.remove(key);
            return converted;
        }
        if (effectChange->effect == FontPanelEffect::shadow) {
            if (!attributes.shadow())
                converted.set(key, effectShadow());
            return converted;
        }
        const AttributeValue* old = attributes.find(key);
        const std::int64_t word = old ? old->integer() : kUnderlineStyleNone;
        // A word of 0x102 has kind 2 and stays as it is; 0x100 has kind 0 and gains the single
        // line while keeping its pattern bits.
        converted.set(key, (word & kFontPanelLineKindBits) != 0 ? word : word | kUnderlineStyleSingle);
        return converted;
    }
    if (const Ref<const Font> font = attributes.font())
        converted.set(kFontAttributeName, convertFont(font));
    return converted;
}

void FontPanel::setPanelEffects(bool underline, bool strike, bool shadow) {
    underlined = underline;
    struck = strike;
    shadowed = shadow;
    showEffects(underlined, struck, shadowed);
}

void FontPanel::userChangedEffect(FontPanelEffect effect, bool on) {
    effectChange = EffectChange{effect, on};
    if (effect == FontPanelEffect::underline)
        underlined = on;
    else if (effect == FontPanelEffect::strikethrough)
        struck = on;
    else
        shadowed = on;
    // The fonts stay as they are: only the effect was changed.
    familyChanged = faceChanged = sizeChanged = false;
    // Called through a copy, so the action may replace itself while it runs.
    if (Action send = attributesAction)
        send(*this);
}

void FontPanel::userPickedFont(const Ref<const Font>& font) {
    if (!font)
        return;
    familyChanged = font->familyName() != shown->familyName();
    // A new family alone keeps each font's weight and slant; only a face other than the one the family
    // change itself gives the shown font was picked by the user, and is applied.
    const Ref<const Font> sameFace =
        familyChanged ? FontManager::convertFontToFamily(shown, font->familyName()) : shown;
    // If the shown font is Sans Bold and the user picks Serif Bold, the family change alone
    // already gives Bold, so the face does not count as changed and a Sans Regular run becomes
    // Serif Regular. Picking Serif Italic does count.
    faceChanged = font->faceName() != (sameFace ? sameFace->faceName() : shown->faceName());
    sizeChanged = font->pointSize() != shown->pointSize();
    effectChange.reset();
    // Replaced only now, because the comparisons above need the font shown before the choice.
    shown = font;
    multiple = false;
    // The action may replace itself (a window closing as the font arrives): call a copy.
    if (Action send = action)
        send(*this);
}

} // namespace platform
