#pragma once

#include "panels/VLDPanel.h"

#include "platform/Object.h"

#include <functional>
#include <vector>

class VLDGraphic;

// Base of the panels that edit an attribute value of the selected graphics: which graphics the panel acts
// on (the selection of the inspected drawing, filtered by the panel's hook), its lead graphic, refreshes
// when the selection or a graphic changes, and the undoable swap that puts a shared value into a graphic.
// The calling panel names the undo action. Main thread only.
class VLDGraphicPanel : public VLDPanel {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;
    // How a value of one attribute is read from and put into a graphic.
    template <typename Value> struct Accessors {
        platform::Ref<const Value> (VLDGraphic::*get)() const;
        void (VLDGraphic::*set)(platform::Ref<const Value>);
    };

    // Whether the panel acts on the graphic; the base takes every graphic.
    virtual bool panelAccepts(const VLDGraphic&) const { return true; }

    // The selected graphics the panel accepts, in selection order; empty without a drawing.
    Graphics graphicsForProcessing() const;
    // The first of them; null when there is none.
    platform::Ref<VLDGraphic> leadGraphic() const;

    // Puts the shared value itself into the graphic, registering the swap back to the old value on the
    // graphic's document's undo manager (a graphic outside any document changes without undo).
    template <typename Value>
    void swapImmutableObject(const platform::Ref<const Value>& value,
                             const platform::Ref<VLDGraphic>& graphic, Accessors<Value> accessors) {
        const auto get = accessors.get;
        const auto set = accessors.set;
        swapImmutableValue(
            value, graphic,
            [get](const VLDGraphic& g) -> platform::Ref<const platform::Object> { return (g.*get)(); },
            [set](VLDGraphic& g, const platform::Ref<const platform::Object>& v) {
                (g.*set)(platform::Ref<const Value>::retaining(static_cast<const Value*>(v.get())));
            });
    }

    // How a value that each graphic keeps a private copy of is read from a graphic, put into it and copied.
    struct CopiedValueAccessors {
        std::function<platform::Ref<const platform::Object>(VLDGraphic&)> get;
        std::function<void(VLDGraphic&, const platform::Ref<const platform::Object>&)> set;
        std::function<platform::Ref<const platform::Object>(const platform::Object&)> copy;
    };
    // Puts a copy of value into the graphic, registering on the graphic's document's undo manager the
    // putting back of a copy of the old value (which registers the redo the same way).
    virtual void applyObject(const platform::Ref<const platform::Object>& value,
                             const platform::Ref<VLDGraphic>& graphic, const CopiedValueAccessors& accessors);

    // How one parameter inside a graphic's value is read and changed: the value's accessors, the
    // parameter's getter, and a copy of a value with the parameter replaced.
    struct ParameterAccessors {
        std::function<platform::Ref<const platform::Object>(VLDGraphic&)> getObject;
        std::function<void(VLDGraphic&, const platform::Ref<const platform::Object>&)> setObject;
        std::function<platform::Ref<const platform::Object>(const platform::Object&)> getParameter;
        std::function<platform::Ref<const platform::Object>(const platform::Object&,
                                                            const platform::Ref<const platform::Object>&)>
            withParameter;
    };
    // Changes one parameter of the graphic's value, registering the change back to the old parameter on
    // the graphic's document's undo manager.
    void applyParameter(const platform::Ref<const platform::Object>& parameter,
                        const platform::Ref<VLDGraphic>& graphic, const ParameterAccessors& accessors);

    // Selection and graphic changes (the notifications' objects): a refresh is queued for those of the
    // inspected drawing, unless its window holds off syncing attributes or the window has not loaded.
    virtual void selectionChanged(const platform::Object* view);
    void graphicChanged(const platform::Object* document);

    // Also known to the palette monitor while open.
    void addObservers() override;
    void removeObservers() override;
    void windowDidMove() override;
    // The inspected drawing's undo manager, else the main window drawing's, else the lead graphic's
    // document's; null when there is none.
    platform::UndoManager* undoManager() const override;

protected:
    VLDGraphicPanel() = default;

    using Getter = std::function<platform::Ref<const platform::Object>(const VLDGraphic&)>;
    using Setter = std::function<void(VLDGraphic&, const platform::Ref<const platform::Object>&)>;
    // Puts value into the graphic through set, registering the swap back to what get read on the
    // graphic's document's undo manager.
    void swapImmutableValue(const platform::Ref<const platform::Object>& value,
                            const platform::Ref<VLDGraphic>& graphic, const Getter& get, const Setter& set);

    // The selection of the drawing the panel inspects, else of the main window's drawing.
    virtual Graphics selectedGraphicsOfDrawing() const;

private:
    // The apply run by undo and redo: the same with snapping to the document's grids off while the value
    // goes in.
    void undoApplyObject(const platform::Ref<const platform::Object>& value,
                         const platform::Ref<VLDGraphic>& graphic, const CopiedValueAccessors& accessors);
    void putCopiedValue(const platform::Ref<const platform::Object>& value,
                        const platform::Ref<VLDGraphic>& graphic, const CopiedValueAccessors& accessors);
    void changeSeen(const platform::Object* sender, bool fromView);
};
