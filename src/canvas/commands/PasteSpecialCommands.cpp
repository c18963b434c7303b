// Paste special: one attribute value that an earlier copy of a single graphic left on the general
// pasteboard goes to the selected graphics through the panel that owns it, without pasting a graphic.
#include "canvas/commands/PasteSpecialCommands.h"

#include "canvas/VLDDocumentView.h"

#include "annotations/VLDDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "canvas/MainMenuItems.h"
#include "canvas/VLDTransferApplication.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/commands/TransformPasteHooks.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/VLDDocument.h"
#include "effects/VLDBrush.h"
#include "effects/VLDCrossOver.h"
#include "foundation/VLDGeometryPlists.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"

#include "platform/HookSlot.h"
#include "platform/Menu.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RichText.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

using platform::Ref;

namespace {

// Tag of the menu title that pasteSpecialMenuName puts before an item's own title. The items named
// through it here carry tags between 311003 and 311016, with gaps.
constexpr std::int64_t kPasteSpecialMenuTag = 311000;

// The dictionary the general pasteboard holds under type; nothing when it offers none or its data is no
// readable property list, so that damaged data applies nothing.
std::optional<platform::PlistValue> pastedDictionary(std::string_view type) {
    // A missing pasteboard gives the same empty result as a missing type, so callers have a single
    // optional to test before they touch the drawing.
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    return pasteboard ? pasteboard->dictionaryForType(type) : std::nullopt;
}

// Pasted annotation text longer than this is no label: it is refused rather than laid out.
constexpr std::size_t kLargestPastedAnnotationText = 1 << 20;

// The text of the first annotation text type the pasteboard offers; null when it offers none or the
// first one does not read.
Ref<platform::AttributedString> pastedAnnotationText(platform::Pasteboard& pasteboard) {
    // The annotation type itself is left out because its data is a dictionary, which
    // pasteSpecialAnnotation reads on its own path; what remains here are types that can be read
    // as a string. The order of kPasteAnnotationTypes is kept, so it decides which text type is
    // preferred.
    std::vector<std::string> textTypes;
    for (std::string_view type : kPasteAnnotationTypes)
        if (type != kAnnotationPasteboardType)
            textTypes.emplace_back(type);
    const std::optional<std::string> type = pasteboard.availableTypeFromArray(textTypes);
    // Just the one type chosen above is read. When its string can't be had the result is null and
    // the remaining types are not tried.
    const std::optional<std::string> text = type ? pasteboard.stringForType(*type) : std::nullopt;
    // The size counts bytes of the stored string, markup included, and is tested before the RTF is
    // parsed. A string of 1048576 bytes still passes; one byte more is refused.
    if (!text || text->size() > kLargestPastedAnnotationText)
        return nullptr;
    // RTF has to be parsed for its attributes; taken as plain text, its control words would show
    // up in the annotation. Any other type is used as it stands.
    if (*type == platform::kPasteboardTypeRTF)
        return platform::attributedStringFromRTF(*text);
    return platform::make<platform::AttributedString>(std::string_view(*text));
}

// Sets each graphic's value and registers the values they had, so that undo and redo swap them back.
template <typename Value> using ValueSwaps = std::vector<std::pair<Ref<VLDGraphic>, Value>>;
// Undo and redo are the same call with the values exchanged. Say a graphic has value A and B is
// pasted: previous records A, B is set, and the registered step calls swapValues with A. That call
// records B and registers again, which gives redo its step. Without an undo manager the values are
// still set, but nothing can bring the old ones back.
template <typename Value, typename Get, typename Set>
void swapValues(const ValueSwaps<Value>& swaps, platform::UndoManager* undo, Get get, Set set) {
    ValueSwaps<Value> previous;
    for (const auto& [graphic, value] : swaps) {
        // The old value must be read before set runs, or the step would record the new value and
        // undo would change nothing.
        previous.emplace_back(graphic, get(*graphic));
        // The change is bracketed for each graphic separately: willChange while it still has its
        // old value, didChange once the new one is in place.
        graphic->willChange();
        set(*graphic, value);
        graphic->didChange();
    }
    // All graphics go into one registration, so a single undo restores the whole selection. The
    // closure takes previous, get and set by value since it runs long after this call has
    // returned; the accessors passed in this file capture nothing, so they stay valid.
    if (undo)
        undo->registerUndo(undo, [previous, undo, get, set] { swapValues(previous, undo, get, set); });
}

// The hatch is handed around as a Ref to const, so all graphics of one paste can share one object,
// unlike the crossovers below.
void swapHatches(const ValueSwaps<Ref<const VLDHatch>>& swaps, platform::UndoManager* undo) {
    swapValues(
        swaps, undo, [](const VLDGraphic& graphic) { return graphic.graphicHatch(); },
        [](VLDGraphic& graphic, const Ref<const VLDHatch>& hatch) { graphic.setGraphicHatch(hatch); });
}

// A path owns its crossover: each receives a copy of its own, and undo gives back the one it had.
void swapCrossOvers(const ValueSwaps<Ref<VLDCrossOver>>& swaps, platform::UndoManager* undo) {
    // The reference casts throw std::bad_cast for a graphic that is no VLDBezier. Whoever builds
    // the swaps must therefore filter first, as pasteSpecialCrossOver does with its pointer cast.
    swapValues(
        swaps, undo,
        [](const VLDGraphic& graphic) { return dynamic_cast<const VLDBezier&>(graphic).crossOver(); },
        [](VLDGraphic& graphic, const Ref<VLDCrossOver>& crossOver) {
            dynamic_cast<VLDBezier&>(graphic).setCrossOver(crossOver);
        });
}

// The same precondition as for swapCrossOvers holds: each graphic in swaps must be a VLDBezier.
// The brush is const and shared between the paths instead of copied.
void swapBrushes(const ValueSwaps<Ref<const PathBrush>>& swaps, platform::UndoManager* undo) {
    swapValues(
        swaps, undo,
        [](const VLDGraphic& graphic) { return dynamic_cast<const VLDBezier&>(graphic).brush(); },
        [](VLDGraphic& graphic, const Ref<const PathBrush>& brush) {
            dynamic_cast<VLDBezier&>(graphic).setBrush(brush);
        });
}

// Transform pasting is done by whatever is installed here, not by this class. An empty slot makes
// pasteSpecialTransform return without touching the drawing.
HookSlot<TransformPasteHooks> transformPasteHooksSlot;

} // namespace

// The slot is read afresh at each paste and each transformPasterInstalled call, so a change takes
// effect from the next one on.
void installTransformPasteHooks(TransformPasteHooks* hooks) {
    transformPasteHooksSlot.install(hooks);
}

bool PasteSpecialCommands::transformPasterInstalled() {
    return transformPasteHooksSlot.installed() != nullptr;
}

// Turns a property list into a transform, or into nothing when it is no dictionary or holds a
// number that can't be used. It touches neither the pasteboard nor the selection.
std::optional<VLDAffineTrans> PasteSpecialCommands::pastedTransform(const platform::PlistValue& dictionary) {
    if (!dictionary.isDictionary())
        return std::nullopt;
    const VLDAffineTrans transform = affineTransformFromPropertyList(dictionary);
    // All six numbers must be finite. One NaN or infinity, for instance an infinite tX beside a
    // normal matrix, refuses the whole transform, since it would spread into every coordinate the
    // transform is applied to.
    const platform::AffineTransformStruct& m = transform.transformStruct();
    for (const double value : {m.m11, m.m12, m.m21, m.m22, m.tX, m.tY})
        if (!std::isfinite(value))
            return std::nullopt;
    return transform;
}

// Everything is checked before the hooks are called: readable data, installed hooks, a document, a
// selection that isn't empty, and finite numbers. The action name is set after pasteTransform so
// that it applies to the step made there.
void PasteSpecialCommands::pasteSpecialTransform() {
    const std::optional<platform::PlistValue> list = pastedDictionary(kTransformPasteboardType);
    TransformPasteHooks* hooks = transformPasteHooksSlot.installed();
    if (!list || !hooks || view.document() == nullptr || view.selectedGraphics().empty())
        return;
    const std::optional<VLDAffineTrans> transform = pastedTransform(*list);
    if (!transform)
        return;
    hooks->pasteTransform(view, *transform);
    view.setUndoActionName("Paste Transform");
    flushDeferredPanelSync();
}

// Joins two menu titles, so a step reads like the path to its menu item: for tag 311004 it is the
// title of 311000, then " : ", then the title of 311004.
std::string PasteSpecialCommands::pasteSpecialMenuName(std::int64_t itemTag) {
    return mainMenuTitle(kPasteSpecialMenuTag) + " : " + mainMenuTitle(itemTag);
}

// Shared course of the pastes that go through the transfer panels. It gathers the data, the
// window's drawing and the panels, and calls apply at most once, before it returns, when all of
// them and a document are there. False means apply did not run; true means it ran, not that a
// graphic changed. The deferred panel sync is flushed either way.
bool PasteSpecialCommands::pasteSpecialValue(
    std::string_view type, std::int64_t itemTag, std::string_view action, std::string_view enableQuery,
    const std::function<void(TransferPanels&, TransferDrawing&, const platform::PlistValue&)>& apply) {
    const std::optional<platform::PlistValue> list = pastedDictionary(type);
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    TransferPanels* panels = transferPanels();
    if (!list || !drawing || !panels || view.document() == nullptr) {
        flushDeferredPanelSync();
        return false;
    }
    // The change comes first and the name after it, so the name lands on the step apply made. The
    // same name then goes to logRepeat, with the action and the query that tells whether it can be
    // repeated.
    apply(*panels, *drawing, *list);
    const std::string name = pasteSpecialMenuName(itemTag);
    view.setUndoActionName(name);
    view.logRepeat(action, enableQuery, name);
    flushDeferredPanelSync();
    return true;
}

void PasteSpecialCommands::pasteSpecialStyle() {
    // The tag 311004 occurs again in pasteSpecialStyleMenuActionEnabled, and the two strings spell
    // the names of the action and its query. Tag and strings must be changed together, or the step
    // name and the enabled state would refer to different items. The other pastes are paired in
    // the same way.
    pasteSpecialValue(kGraphicStylePasteboardType, 311004,
                      "pasteSpecialStyle:", "pasteSpecialStyleMenuActionEnabled:",
                      [](TransferPanels& panels, TransferDrawing& drawing, const platform::PlistValue& list) {
                          panels.applyGraphicStyle(drawing, VLDGraphicStyle::withImmutablePropertyList(list));
                      });
}

void PasteSpecialCommands::pasteSpecialArrows() {
    pasteSpecialValue(kArrowPasteboardType, 311005,
                      "pasteSpecialArrows:", "pasteSpecialArrowsMenuActionEnabled:",
                      [](TransferPanels& panels, TransferDrawing& drawing, const platform::PlistValue& list) {
                          panels.applyArrow(drawing, VLDArrow::withImmutablePropertyList(list));
                      });
}

void PasteSpecialCommands::pasteSpecialDashes() {
    pasteSpecialValue(kDashesPasteboardType, 311006,
                      "pasteSpecialDashes:", "pasteSpecialDashesMenuActionEnabled:",
                      [](TransferPanels& panels, TransferDrawing& drawing, const platform::PlistValue& list) {
                          panels.applyDashPattern(drawing, VLDDashPattern::withImmutablePropertyList(list));
                      });
}

void PasteSpecialCommands::pasteSpecialShade() {
    // What the menu side calls a shade is a gradient fill in the model, which is why the
    // pasteboard type and the panel call have the other name.
    pasteSpecialValue(kGradientFillPasteboardType, 311007,
                      "pasteSpecialShade:", "pasteSpecialShadeMenuActionEnabled:",
                      [](TransferPanels& panels, TransferDrawing& drawing, const platform::PlistValue& list) {
                          panels.applyGradientFill(drawing, VLDGradientFill::withImmutablePropertyList(list));
                      });
}

void PasteSpecialCommands::pasteSpecialPattern() {
    pasteSpecialValue(kPatternPasteboardType, 311008,
                      "pasteSpecialPattern:", "pasteSpecialPatternMenuActionEnabled:",
                      [](TransferPanels& panels, TransferDrawing& drawing, const platform::PlistValue& list) {
                          panels.applyPattern(drawing, VLDPattern::withImmutablePropertyList(list));
                      });
}

void PasteSpecialCommands::pasteSpecialShadow() {
    pasteSpecialValue(kShadowPasteboardType, 311009,
                      "pasteSpecialShadow:", "pasteSpecialShadowMenuActionEnabled:",
                      [](TransferPanels& panels, TransferDrawing& drawing, const platform::PlistValue& list) {
                          panels.applyShadow(drawing, VLDShadow::withImmutablePropertyList(list));
                      });
}

void PasteSpecialCommands::pasteSpecialHatch() {
    // The selected graphics that accept a hatch take it directly, with undo, as one step.
    const std::optional<platform::PlistValue> list = pastedDictionary(kHatchPasteboardType);
    // Neither window nor panels are needed here, because the value is set on the graphics
    // themselves; readable data and a document are enough.
    if (!list || view.document() == nullptr) {
        flushDeferredPanelSync();
        return;
    }
    const Ref<const VLDHatch> hatch = VLDHatch::withImmutablePropertyList(*list);
    // Graphics that don't accept a hatch are left out, so they are neither changed nor recorded
    // for undo. In a selection of five where two accept one, swaps has two entries with the same
    // hatch.
    ValueSwaps<Ref<const VLDHatch>> swaps;
    for (const Ref<VLDGraphic>& graphic : view.selectedGraphics())
        if (graphic->acceptsHatch())
            swaps.emplace_back(graphic, hatch);
    swapHatches(swaps, view.document()->undoManager());
    const std::string name = pasteSpecialMenuName(311015);
    view.setUndoActionName(name);
    view.logRepeat("pasteSpecialHatch:", "pasteSpecialHatchMenuActionEnabled:", name);
    flushDeferredPanelSync();
}

void PasteSpecialCommands::pasteSpecialCrossOver() {
    // Each selected path takes a copy of the crossover directly, with undo, as one step.
    const std::optional<platform::PlistValue> list = pastedDictionary(kCrossoverPasteboardType);
    if (!list || view.document() == nullptr) {
        flushDeferredPanelSync();
        return;
    }
    // This object is just the pattern for the copies and is never given to a path itself. Three
    // selected paths get three separate copies, so a later change to one crossover leaves the
    // others alone.
    const Ref<VLDCrossOver> pasted = VLDCrossOver::init();
    pasted->loadPropertyListRepresentation(*list);
    ValueSwaps<Ref<VLDCrossOver>> swaps;
    // Accepting a crossover is not enough: the cast also proves that the graphic is a VLDBezier,
    // which the reference casts in swapCrossOvers rely on.
    for (const Ref<VLDGraphic>& graphic : view.selectedGraphics())
        if (graphic->acceptsCrossOver() && dynamic_cast<VLDBezier*>(graphic.get()))
            swaps.emplace_back(graphic, pasted->copy());
    swapCrossOvers(swaps, view.document()->undoManager());
    const std::string name = pasteSpecialMenuName(311012);
    view.setUndoActionName(name);
    view.logRepeat("pasteSpecialCrossOver:", "pasteSpecialCrossOverMenuActionEnabled:", name);
    flushDeferredPanelSync();
}

void PasteSpecialCommands::pasteSpecialBrush() {
    // The selected paths take the brush directly, with undo, as one step. The record is an array whose
    // first element is the brush.
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    // Read as a general property list, since pastedDictionary would not do for a record whose
    // outermost value is an array.
    const std::optional<platform::PlistValue> list =
        pasteboard ? pasteboard->propertyListForType(kBrushPasteboardType) : std::nullopt;
    const platform::PlistArray* stored = list ? list->asArray() : nullptr;
    // The order of the tests matters: the pointer is checked before the array is asked whether it
    // is empty, and that before front() is called, which is undefined on an empty vector-like
    // container.
    if (!stored || stored->empty() || !stored->front().isDictionary() || view.document() == nullptr) {
        flushDeferredPanelSync();
        return;
    }
    const Ref<const PathBrush> brush = VLDBrush::withImmutablePropertyList(stored->front());
    ValueSwaps<Ref<const PathBrush>> swaps;
    for (const Ref<VLDGraphic>& graphic : view.selectedGraphics())
        if (graphic->acceptsBrush() && dynamic_cast<VLDBezier*>(graphic.get()))
            swaps.emplace_back(graphic, brush);
    swapBrushes(swaps, view.document()->undoManager());
    const std::string name = pasteSpecialMenuName(311016);
    view.setUndoActionName(name);
    view.logRepeat("pasteSpecialBrush:", "pasteSpecialBrushMenuActionEnabled:", name);
    flushDeferredPanelSync();
}

// This doesn't go through pasteSpecialValue because it takes two forms of data, an annotation
// dictionary or plain or rich text, and the undo step is named differently for each. The checks
// and the closing logRepeat and flush follow the same course.
void PasteSpecialCommands::pasteSpecialAnnotation() {
    const std::string name = pasteSpecialMenuName(311003);
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    TransferPanels* panels = transferPanels();
    if (!pasteboard || !drawing || !panels || view.document() == nullptr) {
        flushDeferredPanelSync();
        return;
    }
    // A complete annotation goes before text. Once that type is offered the text types are not
    // considered, even when its dictionary turns out to be unreadable; the paste then ends without
    // a change.
    if (pasteboard->availableTypeFromArray({std::string(kAnnotationPasteboardType)})) {
        const std::optional<platform::PlistValue> list =
            pasteboard->dictionaryForType(kAnnotationPasteboardType);
        if (!list) {
            flushDeferredPanelSync();
            return;
        }
        // The stored values are loaded over an annotation that starts out with its defaults.
        const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
        annotation->loadPropertyListRepresentation(*list);
        panels->applyAnnotation(*drawing, annotation);
        view.setUndoActionName(name);
    } else {
        // Null covers no text type on offer, an unreadable string, one over the size limit, and
        // RTF that gives no text. In each case nothing is applied and no repeat is logged.
        const Ref<platform::AttributedString> text = pastedAnnotationText(*pasteboard);
        if (!text) {
            flushDeferredPanelSync();
            return;
        }
        // The panel names the step of the text it applies itself.
        panels->pasteAnnotationText(*drawing, *text);
    }
    view.logRepeat("pasteSpecialAnnotation:", "pasteSpecialAnnotationMenuActionEnabled:", name);
    flushDeferredPanelSync();
}

void PasteSpecialCommands::pasteSpecialDimension() {
    // The lambda holds the view by reference, which is sound because pasteSpecialValue calls it
    // before returning and does not keep it.
    pasteSpecialValue(
        kDimensionPasteboardType, 311010, "pasteSpecialDimension:", "pasteSpecialDimensionMenuActionEnabled:",
        [&view = view](TransferPanels& panels, TransferDrawing& drawing, const platform::PlistValue& list) {
            const Ref<VLDDimension> dimension = VLDDimension::initDefaultDefault();
            dimension->loadPropertyListRepresentation(list);
            // A copy is needed because the selection is changed further down, and the copy is what
            // it is restored from.
            const Graphics kept(view.selectedGraphics().begin(), view.selectedGraphics().end());
            // One selected graphic that takes dimensions is enough to use the selection as it is;
            // connected graphics are then not looked at.
            if (std::any_of(kept.begin(), kept.end(),
                            [](const Ref<VLDGraphic>& g) { return g->acceptsDimension(); })) {
                panels.applyDimension(drawing, dimension);
                return;
            }
            // The item is offered for a graphic whose connected graphics take dimensions: those that do
            // receive it, and the selection comes back as it was.
            Graphics receivers;
            // Each receiver is listed once, in the order found. If selected A connects to P and Q,
            // and selected B to Q and R, the receivers are P, Q, R. None of them can be in kept,
            // since this point is reached only when no selected graphic accepts a dimension.
            for (const Ref<VLDGraphic>& graphic : kept)
                for (const Ref<VLDGraphic>& connected : graphic->connectedGraphics())
                    if (connected->acceptsDimension() &&
                        std::find(receivers.begin(), receivers.end(), connected) == receivers.end())
                        receivers.push_back(connected);
            // The panel call is given a drawing, not a list of graphics, so the receivers have to
            // be the selection while it runs. The old selection is cleared first, or its graphics
            // would still be selected beside them; afterwards the same two steps run in reverse.
            drawing.deselectGraphics(kept);
            drawing.selectGraphics(receivers);
            panels.applyDimension(drawing, dimension);
            drawing.deselectGraphics(receivers);
            drawing.selectGraphics(kept);
        });
}

// Answers for a repeated action by the same validation as the Edit menu, so that both agree on
// when a paste is possible. The result is not returned but passed to the view's answerValidator
// along with answers.
void PasteSpecialCommands::pasteSpecialEnabledForTag(const VLDDocumentView& view, std::int64_t tag,
                                                     std::vector<bool>* answers) {
    // A temporary item that carries nothing but the tag. The braces matter: with parentheses
    // around std::string() the line would declare a function instead of an object.
    platform::MenuItem item{std::string()};
    item.setTag(tag);
    view.answerValidator(answers, MenuValidation::editValidateMenuItem(view, item));
}

void PasteSpecialCommands::pasteSpecialStyleMenuActionEnabled(const VLDDocumentView& view,
                                                              std::vector<bool>* answers) {
    pasteSpecialEnabledForTag(view, 311004, answers);
}
void PasteSpecialCommands::pasteSpecialArrowsMenuActionEnabled(const VLDDocumentView& view,
                                                               std::vector<bool>* answers) {
    pasteSpecialEnabledForTag(view, 311005, answers);
}
void PasteSpecialCommands::pasteSpecialDashesMenuActionEnabled(const VLDDocumentView& view,
                                                               std::vector<bool>* answers) {
    pasteSpecialEnabledForTag(view, 311006, answers);
}
void PasteSpecialCommands::pasteSpecialShadeMenuActionEnabled(const VLDDocumentView& view,
                                                              std::vector<bool>* answers) {
    pasteSpecialEnabledForTag(view, 311007, answers);
}
void PasteSpecialCommands::pasteSpecialPatternMenuActionEnabled(const VLDDocumentView& view,
                                                                std::vector<bool>* answers) {
    pasteSpecialEnabledForTag(view, 311008, answers);
}
void PasteSpecialCommands::pasteSpecialShadowMenuActionEnabled(const VLDDocumentView& view,
                                                               std::vector<bool>* answers) {
    pasteSpecialEnabledForTag(view, 311009, answers);
}
void PasteSpecialCommands::pasteSpecialHatchMenuActionEnabled(const VLDDocumentView& view,
                                                              std::vector<bool>* answers) {
    // The tags don't follow the order of these functions: hatch is 311015, crossover 311012, brush
    // 311016 and annotation 311003. Take each from its paste method rather than counting on from
    // the one before.
    pasteSpecialEnabledForTag(view, 311015, answers);
}
void PasteSpecialCommands::pasteSpecialCrossOverMenuActionEnabled(const VLDDocumentView& view,
                                                                  std::vector<bool>* answers) {
    pasteSpecialEnabledForTag(view, 311012, answers);
}
void PasteSpecialCommands::pasteSpecialBrushMenuActionEnabled(const VLDDocumentView& view,
                                                              std::vector<bool>* answers) {
    pasteSpecialEnabledForTag(view, 311016, answers);
}
void PasteSpecialCommands::pasteSpecialAnnotationMenuActionEnabled(const VLDDocumentView& view,
                                                                   std::vector<bool>* answers) {
    pasteSpecialEnabledForTag(view, 311003, answers);
}
void PasteSpecialCommands::pasteSpecialDimensionMenuActionEnabled(const VLDDocumentView& view,
                                                                  std::vector<bool>* answers) {
    // The same tag as in pasteSpecialDimension, whose fallback to connected graphics serves
    // selections that take no dimension themselves.
    pasteSpecialEnabledForTag(view, 311010, answers);
}
