#pragma once

#include "panels/VLDGraphicPanel.h"

#include "platform/Object.h"

#include <string_view>

class VLDGraphic;

// Base of the panels that show one attribute value of the selection and change it: the value shown is
// the panel target; applying a value gives it to every graphic the panel acts on (with undo) or, when
// there is none, makes it the value new graphics receive; a change is a new value made from the one
// shown, applied, and named as one undo step. Main thread only.
class VLDValuePanel : public VLDGraphicPanel {
protected:
    VLDValuePanel() = default;

    // The shown value as Value; null when none is shown or it is of another class.
    template <typename Value> platform::Ref<const Value> shownValue() const {
        return platform::Ref<const Value>::retaining(dynamic_cast<const Value*>(panelTarget().get()));
    }

    // Gives value to every graphic of valueGraphics, or with none makes it the default, then shows it and
    // queues a refresh; null does nothing.
    void applyValue(const platform::Ref<const platform::Object>& value);

    // Applies what changed makes of the shown value and names the undo step; false when nothing is shown.
    template <typename Value, typename Change>
    bool changeShownValue(const Change& changed, std::string_view undoName) {
        const platform::Ref<const Value> shown = shownValue<Value>();
        if (!shown)
            return false;
        applyValue(changed(*shown));
        nameUndoStep(undoName);
        return true;
    }

    // Names the last undo step, localised.
    void nameUndoStep(std::string_view name) const;

    // The graphics a value is given to; the panel's graphics unless a panel reaches into them.
    virtual Graphics valueGraphics() const;
    // Puts value into one graphic, with undo.
    virtual void putValue(const platform::Ref<const platform::Object>& value,
                          const platform::Ref<VLDGraphic>& graphic) = 0;
    // Makes value the default for new graphics and answers what the panel then shows.
    virtual platform::Ref<const platform::Object>
    makeDefaultValue(const platform::Ref<const platform::Object>& value) = 0;
};
