/*
 * Turns a drawing's duplicate-array settings into the strings, flags and layer list that the sheet
 * displays, and checks a settings file before it is loaded. Showing the sheet, choosing a tab and
 * the edit actions all end in syncDupArraySheet, which records the tab in the settings and then
 * runs the sync of that tab. A tab sync first corrects settings that make no sense and then
 * formats them through the document's display details, using the scale and units of the focus
 * layer. The settings object is shared with the document, so a correction made while showing also
 * changes the drawing's settings.
 */
#include "panels/VLDDupArray.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"

#include "platform/Controls.h"
#include "platform/PropertyListSerialization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using platform::PlistValue;
using platform::Ref;

namespace {

// The text a display-details report writes, read back from a field of its own.
template <typename Report> std::string dupArrayReported(Report report) {
    // Display details write their result into a control, so a throwaway field lets the same
    // formatting yield a plain string.
    const Ref<platform::TextField> field = platform::make<platform::TextField>();
    report(field.get());
    return field->stringValue();
}

} // namespace

// The settings are retained, not copied, so edits reach the document's own object. The document
// and view are held by reference and must outlive the sheet.
VLDDupArray::VLDDupArray(VLDDocument& document, VLDDocumentView& view,
                         std::unique_ptr<VLDDupArrayHooks> hooks)
    : document(document), view(view), hooks(std::move(hooks)),
      values(Ref<VLDDupArrayValues>::retaining(&document.dupArrayValues())),
      lastNonManageTab(values->dupArrayTab()) {
    // A document may have stored the management tab, which duplicates nothing; falling back to the
    // array tab keeps this member on a tab that can be performed and saved.
    if (lastNonManageTab < VLDDupArrayValues::kTabArray || lastNonManageTab >= VLDDupArrayValues::kTabManage)
        lastNonManageTab = VLDDupArrayValues::kTabArray;
    // A stored tab of -3 opens tab 0, and one past the end opens the management tab.
    sheet.tab = std::clamp<std::int64_t>(values->dupArrayTab(), 0, VLDDupArrayValues::kTabManage);
}

// An unknown tab gives an empty label rather than a failure.
std::string VLDDupArray::tabLabel(std::int64_t tab) {
    switch (tab) {
    case VLDDupArrayValues::kTabArray:
        return localizedAppString("Array");
    case VLDDupArrayValues::kTabPolar:
        return localizedAppString("Polar");
    case VLDDupArrayValues::kTabLayers:
        return localizedAppString("Layers");
    case VLDDupArrayValues::kTabLinear:
        return localizedAppString("Linear");
    case VLDDupArrayValues::kTabManage:
        return localizedAppString("Manage");
    default:
        return {};
    }
}

// The checks run from cheap to costly: the name, the size on disk, then the contents. The parsed
// list is dropped here; readFromFile reads the file again once this answers nothing.
std::optional<std::string> VLDDupArray::settingsFileRefusal(const std::string& path) {
    const std::filesystem::path file(path);
    std::string extension = file.extension().string();
    // Lower-casing lets "Settings.PLIST" pass. The parameter is an unsigned char because tolower
    // is undefined for negative values, which plain char can give for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".plist" && extension != ".txt")
        return localizedAppString("Duplicate array settings are read from \"plist\" or \"txt\" files.");
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // The error-code overloads turn a missing file into a message instead of an exception, and
    // folders and devices are turned away before they are opened.
    if (error || !std::filesystem::is_regular_file(file, error))
        return localizedAppString("The settings file cannot be read.");
    // Both limits are inclusive: 201 bytes pass and 200 do not. Checking before the read keeps a
    // huge file out of memory.
    if (size < kSmallestSettingsFile || size > kLargestSettingsFile)
        return localizedAppString("The file is too small or too large to hold duplicate array settings.");
    std::ifstream in(file, std::ios::binary);
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    PlistValue list;
    // A failed open sets the fail bit without the end-of-file bit, so this catches a file that
    // exists but may not be read.
    if (!in.good() && !in.eof())
        return localizedAppString("The settings file cannot be read.");
    // The SaveWithDrawing key serves as the mark of a settings dictionary; any other property list
    // is refused even if it parses.
    if (!platform::PropertyListSerialization::propertyListFromData(data, &list, nullptr, nullptr) ||
        !list.isDictionary() || list["SaveWithDrawing"].isNull())
        return localizedAppString("The file does not hold duplicate array settings.");
    return std::nullopt;
}

// The order matters: a single layer settles it, then the layer of the first selected graphic, then
// the active layer. Typed entries and shown values both use this answer, so a number is read back
// in the units it was shown in.
VLDLayer* VLDDupArray::focusLayer() const {
    const std::vector<Ref<VLDLayer>>& layers = document.layers();
    if (layers.size() == 1)
        return layers.front().get();
    // The cast gives null when the graphic has no layer of this type, and the search then falls
    // through to the active layer.
    if (!view.selectedGraphics().empty())
        if (auto* layer = dynamic_cast<VLDLayer*>(view.selectedGraphics().front()->graphicLayer()))
            return layer;
    return document.activeLayer();
}

// ---- Showing and synchronising

void VLDDupArray::runDupArray() {
    const std::int64_t tab = values->dupArrayTab();
    sheet.tab = tab >= 0 && tab <= VLDDupArrayValues::kTabManage ? tab : VLDDupArrayValues::kTabArray;
    // The layer list is refreshed whichever tab opens, so its length matches the document's layers
    // even before the layers tab is shown.
    loadLayerGraphicPopup();
    syncDupArraySheet();
}

// An index out of range leaves the sheet as it was; the management tab is a valid choice here.
void VLDDupArray::selectTab(std::int64_t tab) {
    if (tab < 0 || tab > VLDDupArrayValues::kTabManage)
        return;
    sheet.tab = tab;
    syncDupArraySheet();
}

void VLDDupArray::helpDupArrayPanelAction() const {
    // In tab order: array, polar, layers, linear, settings.
    constexpr const char* kTabAnchors[] = {"dupArrayVelonmarA", "dupPolarVelonmarA", "dupLayersVelonmarA",
                                           "dupLinearVelonmarA", "dupManageVelonmarA"};
    const bool known = sheet.tab >= 0 && sheet.tab < static_cast<std::int64_t>(std::size(kTabAnchors));
    openHelpAnchor(known ? kTabAnchors[sheet.tab] : "duplicateVelonmarA");
}

// Safe to repeat after every edit, because it rebuilds the state of the shown tab from the
// settings. The last duplicating tab is noted before the management tab can take its place in the
// settings, and storedSettings relies on that note.
void VLDDupArray::syncDupArraySheet() {
    if (sheet.tab != VLDDupArrayValues::kTabManage)
        lastNonManageTab = sheet.tab;
    values->setDupArrayTab(sheet.tab);
    sheet.saveWithDrawing = values->saveWithDrawing();
    syncTab(sheet.tab);
}

void VLDDupArray::syncTab(std::int64_t tab) {
    // Set back to true first, since the tab syncs below can only switch it off.
    sheet.duplicateEnabled = true;
    document.displayDetails()->checkLoadDisplayDimensions();
    switch (tab) {
    case VLDDupArrayValues::kTabArray:
        syncArrayDupArraySheet();
        break;
    case VLDDupArrayValues::kTabPolar:
        syncPolarDupArraySheet();
        break;
    case VLDDupArrayValues::kTabLayers:
        syncLayersDupArraySheet();
        break;
    case VLDDupArrayValues::kTabLinear:
        syncLinearDupArraySheet();
        break;
    default:
        sheet.duplicateEnabled = false;
        break;
    }
}

void VLDDupArray::syncArrayDupArraySheet() {
    VLDDupArrayValues& v = *values;
    // At least one direction stays on: with Y off, clearing X switches X straight back on.
    if (!v.arrayXDuplicate() && !v.arrayYDuplicate())
        v.setArrayXDuplicate(true);
    // The count includes the original, so 2 is the least that makes a copy; a typed 1 is shown as
    // 2. A direction that is off keeps its count untouched.
    if (v.arrayXDuplicate() && v.arrayXCopies() < 2)
        v.setArrayXCopies(2);
    if (v.arrayYDuplicate() && v.arrayYCopies() < 2)
        v.setArrayYCopies(2);
    sheet.arrayX = v.arrayXDuplicate();
    sheet.arrayY = v.arrayYDuplicate();
    sheet.arrayXCopies = std::to_string(v.arrayXCopies());
    sheet.arrayYCopies = std::to_string(v.arrayYCopies());
    VLDDisplayDetails& details = *document.displayDetails();
    const VLDLayer* layer = focusLayer();
    sheet.arrayXOffset =
        dupArrayReported([&](auto* f) { details.reportXLength(f, v.arrayXOffset(), layer); });
    sheet.arrayYOffset =
        dupArrayReported([&](auto* f) { details.reportYLength(f, v.arrayYOffset(), layer); });
}

void VLDDupArray::syncPolarDupArraySheet() {
    VLDDupArrayValues& v = *values;
    if (v.polarCopies() < 2)
        v.setPolarCopies(2);
    VLDDisplayDetails& details = *document.displayDetails();
    const VLDLayer* layer = focusLayer();
    sheet.polarXCenter =
        dupArrayReported([&](auto* f) { details.reportXLength(f, v.polarXCenter(), layer); });
    sheet.polarYCenter =
        dupArrayReported([&](auto* f) { details.reportYLength(f, v.polarYCenter(), layer); });
    sheet.polarRadius = dupArrayReported([&](auto* f) { details.reportLength(f, v.polarRadius(), layer); });
    // Settings hold degrees while the report takes radians, so 90 is passed as about 1.571.
    sheet.polarStart = dupArrayReported(
        [&](auto* f) { details.reportAngle(f, degreesToRadians(v.polarStartDegrees()), layer); });
    sheet.polarStep = dupArrayReported(
        [&](auto* f) { details.reportAngle(f, degreesToRadians(v.polarStepDegrees()), layer); });
    sheet.polarCopies = std::to_string(v.polarCopies());
    sheet.polarSpin = v.polarSpin();
    sheet.polarRelative = v.polarRelative();
}

void VLDDupArray::syncLinearDupArraySheet() {
    VLDDupArrayValues& v = *values;
    // Zero alone is replaced here; a single linear copy is valid because this count leaves out the
    // original.
    if (v.linearCopies() == 0)
        v.setLinearCopies(2);
    VLDDisplayDetails& details = *document.displayDetails();
    const VLDLayer* layer = focusLayer();
    sheet.linearXOffset =
        dupArrayReported([&](auto* f) { details.reportXLength(f, v.linearXOffset(), layer); });
    sheet.linearYOffset =
        dupArrayReported([&](auto* f) { details.reportYLength(f, v.linearYOffset(), layer); });
    sheet.linearScale =
        dupArrayReported([&](auto* f) { details.reportRatio(f, v.linearScaleFraction(), layer); });
    sheet.linearRotation = dupArrayReported(
        [&](auto* f) { details.reportAngle(f, degreesToRadians(v.linearRotationDegrees()), layer); });
    sheet.linearCopies = std::to_string(v.linearCopies());
}

// Items follow the order of the document's layers, so a popup index is also a layer index. A layer
// that is off and active reads "Walls (off) (active)".
void VLDDupArray::loadLayerGraphicPopup() {
    sheet.layerItems.clear();
    for (const Ref<VLDLayer>& layer : document.layers()) {
        std::string title = layer->layerName().value_or("");
        if (layer->layerState() == VLDLayer::kLayerStateOff)
            title += " (off)";
        if (layer.get() == document.activeLayer())
            title += " (active)";
        sheet.layerItems.push_back({std::move(title), true});
    }
}

void VLDDupArray::syncLayersDupArraySheet() {
    // Rebuilding gives one enabled item per layer, which keeps the indexing below in range and
    // clears flags left by an earlier sync.
    loadLayerGraphicPopup();
    const std::vector<Ref<VLDLayer>>& layers = document.layers();
    const std::size_t n = layers.size();
    const VLDLayer* focus = focusLayer();
    // When the focus layer is not in the list this equals n, so no item is disabled below.
    const auto focusIndex =
        static_cast<std::size_t>(std::find_if(layers.begin(), layers.end(),
                                              [focus](const Ref<VLDLayer>& l) { return l.get() == focus; }) -
                                 layers.begin());
    if (n <= 1) {
        sheet.layersMessage = localizedAppString("Can not copy to other layers, there is only one layer.");
        sheet.allLayersEnabled = sheet.onLayersEnabled = sheet.selectedLayerEnabled = false;
        sheet.duplicateEnabled = false;
        sheet.layerSelected = n == 1 ? 0 : -1;
    } else if (n == 2) {
        // With two layers there is no choice to make: focus on 0 selects 1, otherwise 0. The name
        // is stored too, replacing any earlier choice.
        sheet.layerSelected = focusIndex == 0 ? 1 : 0;
        values->setDupToSelectedLayerName(layers[static_cast<std::size_t>(sheet.layerSelected)]->layerName());
        sheet.layersMessage = localizedAppString("Copy selected graphics to the one other layer.");
        sheet.allLayersEnabled = sheet.onLayersEnabled = false;
        sheet.selectedLayerEnabled = true;
    } else {
        for (std::size_t i = 0; i < n; ++i)
            sheet.layerItems[i].enabled = i != focusIndex;
        // Layers are matched by name, and the first match wins if names repeat. Testing the stored
        // name first keeps an unnamed layer from matching an absent choice.
        const auto named = std::find_if(layers.begin(), layers.end(), [this](const Ref<VLDLayer>& l) {
            return values->dupToSelectedLayerName() && l->layerName() == values->dupToSelectedLayerName();
        });
        std::int64_t chosen = named != layers.end() ? named - layers.begin() : -1;
        // Without a match, the first other layer that is not off is preferred. With focus on 0,
        // layer 1 off and layer 2 on, this picks 2; if both are off, the next loop picks 1.
        for (std::size_t i = 0; chosen < 0 && i < n; ++i)
            if (sheet.layerItems[i].enabled && layers[i]->layerState() != VLDLayer::kLayerStateOff)
                chosen = static_cast<std::int64_t>(i);
        for (std::size_t i = 0; chosen < 0 && i < n; ++i)
            if (sheet.layerItems[i].enabled)
                chosen = static_cast<std::int64_t>(i);
        sheet.layerSelected = chosen;
        sheet.layersMessage = localizedAppString("Copy selected graphics to other layer(s).");
        sheet.allLayersEnabled = sheet.selectedLayerEnabled = true;
        // The choice of layers that are on is offered when some layer is off; otherwise it has
        // nothing to leave out.
        sheet.onLayersEnabled = std::any_of(layers.begin(), layers.end(), [](const Ref<VLDLayer>& l) {
            return l->layerState() == VLDLayer::kLayerStateOff;
        });
    }
    // An unknown stored choice is shown as the selected layer, which is also how performLayersDup
    // treats it.
    const std::int32_t choice = values->dupToLayers();
    sheet.layerChoice = choice == VLDDupArrayValues::kToAllLayers || choice == VLDDupArrayValues::kToOnLayers
                            ? choice
                            : VLDDupArrayValues::kToSelectedLayer;
    sheet.layerPopupEnabled = n > 1 && sheet.layerChoice == VLDDupArrayValues::kToSelectedLayer;
}
