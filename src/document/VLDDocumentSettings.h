#pragma once

#include "attributes/VLDGridRef.h"
#include "document/DocumentHooks.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VLDDisplayDetails;
class VLDDupArrayValues;
class VLDTimeFormat;

// The settings a drawing keeps for its window, panels and layers that no graphic depends on: the time
// format, the cursor mode, the details drawer's number formats, drawer edges, context-menu colour
// counts, the toolbar's selections and ignored spelling words as read, the layer-scale and master-layer
// choices, the duplicate-array settings, and the name shown for a drawing without a file of its own.
// Plain values, stored with the drawing and restored from it. VLDDocument is the one class built on this.
// Main thread only.
class VLDDocumentSettings {
public:
    VLDDocumentSettings(const VLDDocumentSettings&) = delete;
    VLDDocumentSettings& operator=(const VLDDocumentSettings&) = delete;

    // Never null: a value of none keeps the format there is.
    const platform::Ref<VLDTimeFormat>& vldTimeFormat() const { return timeFormat; }
    void setVLDTimeFormat(platform::Ref<VLDTimeFormat> value);
    std::int32_t cursorMode() const { return cursor; }
    void setCursorMode(std::int32_t value) { cursor = value; }
    // Cursor modes: "Nothing", "Full Screen", "Ruler Edge", "To Ruler". A number that is no mode is named
    // "Nothing"; a name that is no mode's is mode 0.
    static std::string nameFromCursorMode(std::int32_t mode, bool localize);
    static std::int32_t cursorModeFromName(std::string_view name, bool localize);
    // The localised names in mode order, made on first use.
    static const std::vector<std::string>& allCursorModeNames();
    // The number formats of the details drawer; the drawing's own, never null.
    const platform::Ref<VLDDisplayDetails>& displayDetails() const { return details; }
    std::int32_t pinGridRefPosition() const { return pinPosition; }
    void setPinGridRefPosition(std::int32_t value) { pinPosition = value; }
    bool honorPrintMirror() const { return printMirror; }
    void setHonorPrintMirror(bool value) { printMirror = value; }
    bool saveWasAutosave() const { return lastSaveAutosave; }
    void setSaveWasAutosave(bool value) { lastSaveAutosave = value; }
    bool hideExtension() const { return extensionHidden; }
    void setHideExtension(bool value) { extensionHidden = value; }
    std::int32_t layersDrawerEdgePreference() const { return layersDrawerEdge; }
    void setLayersDrawerEdgePreference(std::int32_t value) { layersDrawerEdge = value; }
    std::int32_t gDetailsDrawerEdgePreference() const { return detailsDrawerEdge; }
    void setGDetailsDrawerEdgePreference(std::int32_t value) { detailsDrawerEdge = value; }
    // The edges the two drawers were open at when the drawing was saved.
    std::uint64_t layerDrawerEdge() const { return savedLayerDrawerEdge; }
    std::uint64_t graphicDetailsDrawerEdge() const { return savedDetailsDrawerEdge; }
    void setLayerDrawerEdge(std::uint64_t edge) { savedLayerDrawerEdge = edge; }
    void setGraphicDetailsDrawerEdge(std::uint64_t edge) { savedDetailsDrawerEdge = edge; }
    std::uint64_t nColorsToListInContextMenu() const { return recentColors; }
    void setNColorsToListInContextMenu(std::uint64_t value) { recentColors = value; }
    std::uint64_t nPairColorsToListInContextMenu() const { return recentColorPairs; }
    void setNPairColorsToListInContextMenu(std::uint64_t value) { recentColorPairs = value; }
    // The toolbar's button selections read from the drawing, for the controller building the toolbar.
    const platform::PlistValue& holdToolbarSelectedButtonPairs() const { return toolbarButtonPairs; }
    void clearHoldToolbarSelectedButtonPairs() { toolbarButtonPairs = {}; }
    void setHoldToolbarSelectedButtonPairs(platform::PlistValue pairs) {
        toolbarButtonPairs = std::move(pairs);
    }
    // The words ignored by the spelling checker as read from the drawing, for the window's spelling
    // handler; strings only, at most kMaxIgnoredSpellingWords of at most kMaxIgnoredSpellingWordLength.
    static constexpr std::size_t kMaxIgnoredSpellingWords = 10000;
    static constexpr std::size_t kMaxIgnoredSpellingWordLength = 100;
    const std::vector<std::u16string>& holdIgnoredSpellingWords() const { return ignoredSpellingWords; }
    void setHoldIgnoredSpellingWords(std::vector<std::u16string> words) {
        ignoredSpellingWords = std::move(words);
    }
    const platform::PlistValue& heldConfigDict() const { return heldConfig; }
    void clearConfigDict() { heldConfig = {}; }

    // Layers keep scales of their own, else they share the drawing's.
    bool independentLayerScales() const { return layerScalesIndependent; }
    void setIndependentLayerScales(bool value) { layerScalesIndependent = value; }
    const std::optional<std::string>& scalePanelInspectingLayerName() const { return scalePanelLayerName; }
    void setScalePanelInspectingLayerName(std::optional<std::string> name) {
        scalePanelLayerName = std::move(name);
    }
    const std::optional<std::string>& masterLayerName() const { return masterName; }
    void setMasterLayerName(std::optional<std::string> name) { masterName = std::move(name); }
    // The name shown for an imported file or a duplicate, which have no URL of their own; none otherwise.
    const std::optional<std::string>& displayName() const { return shownName; }
    void setDisplayName(std::optional<std::string> name) { shownName = std::move(name); }
    // The duplicate-array sheet's settings: a copy of the shared defaults until a sheet or the file sets
    // them; stored with the drawing while their "SaveWithDrawing" is on.
    VLDDupArrayValues& dupArrayValues();

protected:
    VLDDocumentSettings();
    ~VLDDocumentSettings();

    // The settings the application gives new documents; the time format and details are copied.
    void takeNewDocumentSettings(const NewDocumentSettings& settings);

private:
    platform::Ref<VLDTimeFormat> timeFormat;
    std::int32_t cursor = kCursorModeNothing;
    platform::Ref<VLDDisplayDetails> details;
    std::int32_t pinPosition = kGridRefTopLeft;
    bool printMirror = false;
    bool lastSaveAutosave = false;
    bool extensionHidden = true;
    std::int32_t layersDrawerEdge = kDrawerEdgeAuto;
    std::int32_t detailsDrawerEdge = kDrawerEdgeAuto;
    std::uint64_t savedLayerDrawerEdge = 0;
    std::uint64_t savedDetailsDrawerEdge = 0;
    std::uint64_t recentColors = 12;
    std::uint64_t recentColorPairs = 6;
    platform::PlistValue toolbarButtonPairs;
    std::vector<std::u16string> ignoredSpellingWords;
    platform::PlistValue heldConfig;
    bool layerScalesIndependent = false;
    std::optional<std::string> scalePanelLayerName;
    std::optional<std::string> masterName;
    std::optional<std::string> shownName;
    platform::Ref<VLDDupArrayValues> dupArray;
};
