#pragma once

#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/TextAttributes.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {

// What the program shows below the font panel's own controls. The windowing layer that shows the panel
// makes and reads it; it is opaque here.
class FontPanelAccessory {
public:
    virtual ~FontPanelAccessory() = default;
};

// The text effects the panel offers beside the font: a line under and a line through the text, and a
// shadow behind it.
enum class FontPanelEffect { underline, strikethrough, shadow };

// The one font panel the whole program shares: a floating window in which the user picks a family, a
// face and a size. Each choice is sent at once to the action the application set (the change notice),
// which hands it to whatever takes fonts in the window the user works in; that asks convertFont for what
// the choice makes of its own font. The application installs the Qt panel; tests install fakes. The
// panel is made on first use and then kept for the run. Main thread only.
class FontPanel {
public:
    using Action = std::function<void(FontPanel& panel)>;

    virtual ~FontPanel() = default;

    // The shared panel, made by FontPanelHooks on first use; null while none is installed.
    static FontPanel* sharedFontPanel();
    // Whether the shared panel has been made (asking does not make it).
    static bool sharedFontPanelExists();

    // The font shown: the last one set or picked; the default font until then.
    const Ref<const Font>& panelFont() const { return shown; }
    // Whether the font shown stands for a selection of several fonts.
    bool isMultiple() const { return multiple; }
    // Shows a font without sending it; null keeps the font shown.
    void setPanelFont(const Ref<const Font>& font, bool isMultiple);
    // What the user's last choice makes of font: only the family, face or size the user changed is
    // changed; a family without the face keeps the nearest one. Null gives null.
    Ref<const Font> convertFont(const Ref<const Font>& font) const;
    // What the user's last choice makes of a run's attributes: its font converted as convertFont does,
    // or the effect switched (a line switched on keeps the run's pattern and becomes single when the run
    // had none, a shadow keeps the run's or takes the panel's; switched off, the run loses it); every
    // other attribute stays as it is.
    TextAttributes convertAttributes(const TextAttributes& attributes) const;
    // Where a choice of font is sent; none drops choices.
    void setAction(Action value) { action = std::move(value); }
    // Where a change of the text effects is sent; none drops them.
    void setAttributesAction(Action value) { attributesAction = std::move(value); }
    // Shows whether the selection is underlined, struck through and shadowed, without sending anything.
    void setPanelEffects(bool underlined, bool struck, bool shadowed = false);
    bool showsUnderline() const { return underlined; }
    bool showsStrikethrough() const { return struck; }
    bool showsShadow() const { return shadowed; }
    // Whether the attributes draw the effect (a line of any kind or pattern, or a shadow).
    static bool drawsEffect(const TextAttributes& attributes, FontPanelEffect effect);
    // The shadow a run without one takes when the shadow is switched on.
    static Ref<const Shadow> effectShadow();

    // The program's controls below the panel's own, kept by the panel; null takes them away.
    void setAccessory(std::unique_ptr<FontPanelAccessory> accessory);
    FontPanelAccessory* accessory() const { return shownAccessory.get(); }
    virtual void orderFront() = 0;
    virtual void close() = 0;
    virtual bool isVisible() const = 0;
    // The origin of the panel's frame on the screen.
    virtual Point frameOrigin() const = 0;
    virtual void setFrameOrigin(Point origin) = 0;

protected:
    // The user picked a font in the panel: what changed is kept for convertFont, and it is sent.
    void userPickedFont(const Ref<const Font>& font);
    // The user switched an effect on or off: kept for convertAttributes, which then leaves fonts alone,
    // and sent.
    void userChangedEffect(FontPanelEffect effect, bool on);
    // Shows the font in the panel's controls.
    virtual void showFont(const Font& font) = 0;
    // Shows the effects' states in the panel's controls.
    virtual void showEffects(bool underlined, bool struck, bool shadowed) = 0;
    // Shows the accessory below the panel's controls in place of the one before; null for none.
    virtual void showAccessory(FontPanelAccessory* accessory, FontPanelAccessory* previous) = 0;

private:
    Ref<const Font> shown = Font::defaultFont();
    bool multiple = false;
    // What the last choice changed, against the font shown before it.
    bool familyChanged = false;
    bool faceChanged = false;
    bool sizeChanged = false;
    // The effect the last change switched, and to what; none after a choice of font.
    struct EffectChange {
        FontPanelEffect effect;
        bool on;
    };
    std::optional<EffectChange> effectChange;
    bool underlined = false;
    bool struck = false;
    bool shadowed = false;
    Action action;
    Action attributesAction;
    std::unique_ptr<FontPanelAccessory> shownAccessory;
};

} // namespace platform
