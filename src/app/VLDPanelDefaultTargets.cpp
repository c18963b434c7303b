/*
 * Finds, for a given panel, the class name of the default it edits and, where that default can be
 * stored, the hooks that read, replace and reset it. panelDefaultTarget tests the panel's dynamic
 * type case by case and builds the answer with one of two helpers. persistentTarget wraps three
 * functions for the current value, its installation and the factory value into a hooks object;
 * immutableTarget gives a name alone. The hooks call those functions when used, so they work on
 * the default as it is then, not as it was when the target was made.
 */
#include "app/VLDPanelDefaultTargets.h"

#include "annotations/VLDAnnotation.h"
#include "annotations/VLDDimension.h"
#include "attributes/VLDParagraph.h"
#include "attributes/VLDTablet.h"
#include "attributes/VLDTabs.h"
#include "attributes/VLDTransfer.h"
#include "attributes/VLDWallSpec.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDScale.h"
#include "panels/VLDAnnotatePanel.h"
#include "panels/VLDArrowPanel.h"
#include "panels/VLDBlendPanel.h"
#include "panels/VLDBrushesPanel.h"
#include "panels/VLDConnectorPanel.h"
#include "panels/VLDCrossOverPanel.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDDimensionPanel.h"
#include "panels/VLDGradientFillPanel.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDGridRefPanel.h"
#include "panels/VLDHatchPanel.h"
#include "panels/VLDPagesPanel.h"
#include "panels/VLDParagraphPanel.h"
#include "panels/VLDPatternPanel.h"
#include "panels/VLDRulerPanel.h"
#include "panels/VLDScalePanel.h"
#include "panels/VLDShadowPanel.h"
#include "panels/VLDStylePanel.h"
#include "panels/VLDTabPanel.h"
#include "panels/VLDTabletPanel.h"
#include "panels/VLDTransferPalette.h"
#include "panels/VLDWallSpecPanel.h"
#include "window/VLDRulerStyle.h"

using platform::PlistValue;
using platform::Ref;

namespace {

// A default held as a shared value of a stored-settings class: loading reads the list onto a copy of the
// current default, which then replaces it.
template <typename Value, typename Current, typename Install, typename Factory>
class SharedValueDefault final : public VLDPanelDefaultHooks {
public:
    // The three callables are taken by value and moved in, so the hooks own them. Whatever a
    // callable captured by pointer must still live when a hook runs.
    SharedValueDefault(Current current, Install install, Factory factory)
        : current(std::move(current)), install(std::move(install)), factory(std::move(factory)) {}

    // Asks for the current value on each call, so a default installed after the target was made is
    // the one written out.
    PlistValue propertyList() const override { return current()->propertyListRepresentation(); }
    void load(const PlistValue& list) override {
        // Work goes on a copy because the current value is shared: other holders must not see it
        // change while the list is read. Installing comes last, so the default is replaced only
        // once loading has returned.
        const Ref<Value> loaded = current()->copy();
        loaded->loadPropertyListRepresentation(list);
        install(loaded);
    }
    // Reads the factory value without passing through current or install, so the default in use
    // stays as it is.
    PlistValue defaultDefaultPropertyList() const override { return factory()->propertyListRepresentation(); }

private:
    Current current;
    Install install;
    Factory factory;
};

// Value appears in no parameter and must be named by the caller, as in persistentTarget<VLDTabs>;
// the three callable types are deduced, which lambdas need since their types have no names.
template <typename Value, typename Current, typename Install, typename Factory>
VLDPanelDefaultTarget persistentTarget(std::string className, Current current, Install install,
                                       Factory factory) {
    VLDPanelDefaultTarget target;
    target.className = std::move(className);
    // The target owns the hooks through the pointer stored here, which hides the callable types
    // behind VLDPanelDefaultHooks.
    target.persistent = std::make_unique<SharedValueDefault<Value, Current, Install, Factory>>(
        std::move(current), std::move(install), std::move(factory));
    return target;
}

// Sets the class name and leaves persistent as a new target has it, so no hooks are attached.
VLDPanelDefaultTarget immutableTarget(std::string className) {
    VLDPanelDefaultTarget target;
    target.className = std::move(className);
    return target;
}

} // namespace

// A pointer dynamic_cast gives null for a panel of another class, and the next case is tried. The
// first match wins, so a derived panel class has to be tested before its base. Cases whose lambdas
// capture the panel hold a plain pointer, so their target must not be used after that panel is
// gone.
std::optional<VLDPanelDefaultTarget> panelDefaultTarget(VLDPanel& panel) {
    if (auto* paragraph = dynamic_cast<VLDParagraphPanel*>(&panel))
        return persistentTarget<VLDParagraph>(
            "VLDParagraph", [paragraph] { return paragraph->defaultPanelTarget(); },
            [paragraph](const Ref<VLDParagraph>& value) { paragraph->loadDefaultPanelTarget(value); },
            [] { return VLDParagraphPanel::defaultDefault(); });
    if (auto* tabs = dynamic_cast<VLDTabPanel*>(&panel))
        return persistentTarget<VLDTabs>(
            "VLDTabs", [tabs] { return tabs->defaultPanelTarget(); },
            [tabs](const Ref<VLDTabs>& value) { tabs->loadDefaultPanelTarget(value); },
            [] { return VLDTabPanel::defaultDefault(); });
    // The default is reached through static functions, so the cast only identifies the class, and
    // the lambdas capture nothing and do not depend on this panel object. As an example, loading a
    // list here copies the wall panel's current default, reads the list onto the copy and passes
    // it to VLDWallSpecPanel::loadDefaultPanelTarget.
    if (dynamic_cast<VLDWallSpecPanel*>(&panel))
        return persistentTarget<VLDWallSpec>(
            "VLDWallSpec", [] { return VLDWallSpecPanel::defaultPanelTarget(); },
            [](const Ref<VLDWallSpec>& value) { VLDWallSpecPanel::loadDefaultPanelTarget(value); },
            [] { return VLDWallSpecPanel::defaultDefault(); });
    // The current value comes from the panel class but the factory value from VLDTablet itself.
    if (dynamic_cast<VLDTabletPanel*>(&panel))
        return persistentTarget<VLDTablet>(
            "VLDTablet", [] { return VLDTabletPanel::defaultPanelTarget(); },
            [](const Ref<VLDTablet>& value) { VLDTabletPanel::loadDefaultPanelTarget(value); },
            [] { return VLDTablet::initDefaultDefault(); });
    if (dynamic_cast<VLDBlendPanel*>(&panel))
        return persistentTarget<VLDBlendSpec>(
            "VLDBlendSpec", [] { return VLDBlendPanel::defaultPanelTarget(); },
            [](const Ref<VLDBlendSpec>& value) { VLDBlendPanel::loadDefaultPanelTarget(value); },
            [] { return VLDBlendPanel::defaultDefault(); });
    if (dynamic_cast<VLDTransferPalette*>(&panel))
        return persistentTarget<VLDTransfer>(
            "VLDTransfer", [] { return VLDTransferPalette::defaultPanelTarget(); },
            [](const Ref<VLDTransfer>& value) { VLDTransferPalette::loadDefaultPanelTarget(value); },
            [] { return VLDTransferPalette::defaultDefault(); });
    // The panel takes a plain pointer; the reference held in load keeps the value alive for the
    // length of this call.
    if (dynamic_cast<VLDScalePanel*>(&panel))
        return persistentTarget<VLDScale>(
            "VLDScale", [] { return VLDScalePanel::defaultPanelTarget(); },
            [](const Ref<VLDScale>& value) { VLDScalePanel::loadDefaultPanelTarget(value.get()); },
            [] { return VLDScalePanel::defaultDefault(); });
    // The panel answers a reference to its style, which is wrapped in a Ref to give the hooks the
    // same kind of handle as the other cases.
    if (auto* ruler = dynamic_cast<VLDRulerPanel*>(&panel))
        return persistentTarget<VLDRulerStyle>(
            "VLDRulerStyle", [ruler] { return Ref<VLDRulerStyle>::retaining(&ruler->defaultPanelTarget()); },
            [ruler](const Ref<VLDRulerStyle>& value) { ruler->loadDefaultPanelTarget(value.get()); },
            [] { return VLDRulerPanel::defaultDefault(); });
    // Reading and installing take different routes: the current pair comes from the free function
    // defaultGridPair, while a loaded one is installed through this panel. Only the second lambda
    // therefore needs the pointer.
    if (auto* grid = dynamic_cast<VLDGridPanel*>(&panel))
        return persistentTarget<VLDGridPair>(
            "VLDGridPair", [] { return Ref<VLDGridPair>::retaining(&defaultGridPair()); },
            [grid](const Ref<VLDGridPair>& value) { grid->loadDefaultPanelTarget(value.get()); },
            [] { return VLDGridPair::initDefaultDefault(); });
    if (dynamic_cast<VLDCrossOverPanel*>(&panel))
        return persistentTarget<VLDCrossOver>(
            "VLDCrossOver", [] { return VLDCrossOverPanel::defaultPanelTarget(); },
            [](const Ref<VLDCrossOver>& value) { VLDCrossOverPanel::loadDefaultPanelTarget(value); },
            [] { return VLDCrossOverPanel::defaultDefault(); });
    // The dimension panel is an annotation panel too: its own class first.
    if (auto* dimension = dynamic_cast<VLDDimensionPanel*>(&panel))
        return persistentTarget<VLDAnnotation>(
            "VLDDimension", [dimension] { return dimension->defaultPanelTarget(); },
            [dimension](const Ref<VLDAnnotation>& value) { dimension->loadDefaultPanelTarget(value); },
            [] { return Ref<VLDAnnotation>(VLDDimensionPanel::defaultDimensionDefault()); });
    // Dimension panels have already returned, so this case sees the other annotation panels. Both
    // cases use VLDAnnotation as the value type and differ in the class name, "VLDDimension"
    // against "VLDAnnotation", and in the factory default.
    if (auto* annotation = dynamic_cast<VLDAnnotatePanel*>(&panel))
        return persistentTarget<VLDAnnotation>(
            "VLDAnnotation", [annotation] { return annotation->defaultPanelTarget(); },
            [annotation](const Ref<VLDAnnotation>& value) { annotation->loadDefaultPanelTarget(value); },
            [] { return VLDAnnotatePanel::defaultDefault(); });
    if (dynamic_cast<VLDConnectorPanel*>(&panel))
        return persistentTarget<VLDConnectorSpec>(
            "VLDConnectorSpec", [] { return VLDConnectorPanel::defaultPanelTarget(); },
            [](const Ref<VLDConnectorSpec>& value) { VLDConnectorPanel::loadDefaultPanelTarget(value); },
            [] { return VLDConnectorPanel::defaultDefault(); });
    // The current value is read from the free function defaultPagesSpec, and a loaded one is
    // installed through the panel class.
    if (dynamic_cast<VLDPagesPanel*>(&panel))
        return persistentTarget<VLDPagesSpec>(
            "VLDPagesSpec", [] { return defaultPagesSpec(); },
            [](const Ref<VLDPagesSpec>& value) { VLDPagesPanel::loadDefaultPanelTarget(value.get()); },
            [] { return VLDPagesSpec::initDefaultDefault(); });
    // Immutable attribute values: named sets keep none of them.
    if (dynamic_cast<VLDBrushesPanel*>(&panel))
        return immutableTarget("VLDBrush");
    // From the brushes case on, the answer carries only a name: a style panel gives
    // "VLDGraphicStyle" with no hooks, so a caller has to check persistent before using it.
    if (dynamic_cast<VLDStylePanel*>(&panel))
        return immutableTarget("VLDGraphicStyle");
    if (dynamic_cast<VLDShadowPanel*>(&panel))
        return immutableTarget("VLDShadow");
    if (dynamic_cast<VLDGradientFillPanel*>(&panel))
        return immutableTarget("VLDGradientFill");
    if (dynamic_cast<VLDHatchPanel*>(&panel))
        return immutableTarget("VLDHatch");
    if (dynamic_cast<VLDPatternPanel*>(&panel))
        return immutableTarget("VLDPattern");
    if (dynamic_cast<VLDArrowPanel*>(&panel))
        return immutableTarget("VLDArrow");
    if (dynamic_cast<VLDDashesPanel*>(&panel))
        return immutableTarget("VLDDashPattern");
    if (dynamic_cast<VLDGridRefPanel*>(&panel))
        return immutableTarget("VLDGridRef");
    // A panel of none of these classes has no default target, which callers must tell apart from a
    // target that has a name but no hooks.
    return std::nullopt;
}
