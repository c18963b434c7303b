#pragma once

#include "attributes/VLDTransMorphMethod.h"
#include "canvas/gestures/VLDGestureSequence.h"

#include "platform/UndoManager.h"

// A gesture that transforms the selection through the transform/morph panel: it changes the panel's
// live settings for its length, applies them at each of its events and puts the panel's own settings
// back at the end. Its applies are bracketed in one undo group from its start to its end, so the whole
// gesture is one undo step (none when nothing was applied).
class VLDGraphicTransGesture : public VLDGestureSequence {
public:
    // A handler dropped without its end still closes its undo group.
    ~VLDGraphicTransGesture() override;
    // Puts the held settings back as the panel's.
    void endGesture() override;
    void deactivate() override;

protected:
    explicit VLDGraphicTransGesture(const VLDGestureSequence& sequence);
    // The panel inspects the view's document, its settings are held, then prepareMorphMethod and
    // performRequiredConversions run. False when there is no panel or no document to inspect.
    bool start();
    virtual void performRequiredConversions() {}
    virtual void prepareMorphMethod() {}
    // Whether the gesture started and the panel is still there.
    bool live() const;
    // The panel's live settings; only while live.
    VLDTransMorphMethod& panelTarget() const;
    void callMorph();

private:
    void closeUndoGroup();

    VLDTransMorphMethod holdMorphMethod;
    bool started = false;
    // The undo manager whose group this gesture opened; null when none is open. Held so that a document
    // closed during the gesture still gets its group closed.
    platform::Ref<platform::UndoManager> undoGroup;
    // Whether no undo group was open when the gesture started, so the whole step is the gesture's.
    bool ownsUndoStep = false;
};
