/*
 * Lists the fonts of one conversion and lets the user add those missing to a font map.
 * runPropertiesPanel must come first: it takes in the records, the map and the controller, which
 * okFontAnalysisAction lets go again. In between, a selection change updates toMap, and
 * toMapAction appends rows to the map and then has the controller save and refresh. The direction
 * decides which of a record's two names is compared and stored.
 */
#include "panels/fontmaps/VLDFontAnalysis.h"

#include "panels/fontmaps/VLDFontMapController.h"

#include "foundation/VLDLocalization.h"
#include "platform/TextCompare.h"

#include <algorithm>

using platform::Ref;

void VLDFontAnalysis::runPropertiesPanel(Records list, std::string name, std::string type, std::int32_t value,
                                         Ref<VLDFontMap> target, VLDFontMapController* controller) {
    records = std::move(list);
    fileName = std::move(name);
    fileType = std::move(type);
    direction = value;
    map = std::move(target);
    panel = controller;
    // Row numbers chosen in an earlier list mean nothing in the new one.
    selection.clear();
    toMap = false;
}

void VLDFontAnalysis::okFontAnalysisAction() {
    records.clear();
    map = nullptr;
    panel = nullptr;
    selection.clear();
    toMap = false;
}

std::string VLDFontAnalysis::directionText() const {
    return VLDFontMap::directionFontMapName(direction, true).value_or("");
}

std::string VLDFontAnalysis::cellText(VLDFontAnalysisColumn column, std::size_t row) const {
    if (row >= records.size())
        return {};
    const VLDFontConversionRecord& record = *records[row];
    switch (column) {
    case VLDFontAnalysisColumn::osx:
        return record.reportOSXFontFamilyName();
    case VLDFontAnalysisColumn::ext:
        return record.reportExternalFontFamilyName();
    case VLDFontAnalysisColumn::derivation:
        return record.reportDerivation();
    case VLDFontAnalysisColumn::characterMap:
        break;
    }
    return record.reportCharacterMapName();
}

std::string VLDFontAnalysis::keyText(const VLDFontConversionRecord& record, std::int32_t value) {
    return value == kFontMapDirectionImport ? record.reportExternalFontFamilyName()
                                            : record.reportOSXFontFamilyName();
}

bool VLDFontAnalysis::rowIsInFontMap(const VLDFontConversionRecord& record, const VLDFontMap& target,
                                     std::int32_t value) {
    const std::string key = keyText(record, value);
    // A record without a name on the compared side counts as not in the map. Map rows lacking that
    // name are passed over, and case is ignored, so Serif matches SERIF.
    if (key.empty())
        return false;
    return std::any_of(target.fontMapRecords().begin(), target.fontMapRecords().end(),
                       [&](const Ref<VLDFontMapRecord>& row) {
                           const std::optional<std::string>& name = value == kFontMapDirectionImport
                                                                        ? row->mappedNameFontMap()
                                                                        : row->osxNameFontMap();
                           return name && platform::equalsIgnoringCase(*name, key);
                       });
}

bool VLDFontAnalysis::rowIsInFocusFontMap(std::size_t row) const {
    if (!map || row >= records.size())
        return false;
    return rowIsInFontMap(*records[row], *map, direction);
}

void VLDFontAnalysis::tableViewSelectionDidChange(const std::set<std::size_t>& rows) {
    selection.clear();
    // Rows past the end are dropped here because toMapAction indexes the records without a test of
    // its own.
    for (std::size_t row : rows)
        if (row < records.size())
            selection.insert(row);
    tableViewSelectionChanged();
}

void VLDFontAnalysis::tableViewSelectionChanged() {
    if (selection.empty() || !map) {
        toMap = false;
        return;
    }
    // One selected row that is missing from the map is enough: with rows 2 and 5 selected and only
    // 5 missing, the answer is true.
    toMap = map->fontMapRecords().empty() ||
            std::any_of(selection.begin(), selection.end(),
                        [this](std::size_t row) { return !rowIsInFocusFontMap(row); });
}

void VLDFontAnalysis::toMapAction() {
    if (selection.empty() || !map)
        return;
    {
        // The set is declared before the lock and so outlives it, and the lock is declared outside
        // the if so that it is held for the whole loop. The block ends before the save and the
        // refresh, which run after this lock is released.
        const platform::Ref<VLDFontMapSet> set = panel ? panel->panelTarget() : nullptr;
        std::unique_lock<std::recursive_mutex> editing;
        if (set)
            editing = set->lockForEditing();
        for (std::size_t row : selection) {
            const VLDFontConversionRecord& record = *records[row];
            Ref<VLDFontMapRecord> added = platform::make<VLDFontMapRecord>();
            // Only the name on the converted side is filled in; the other is left as a new record
            // has it.
            if (direction == kFontMapDirectionImport)
                added->setMappedNameFontMap(keyText(record, direction));
            else
                added->setOSXNameFontMap(keyText(record, direction));
            added->setUseEmbeddedGlyphs(record.embeddedGlyphsUsed());
            map->fontMapRecords().push_back(std::move(added));
        }
    }
    if (panel) {
        panel->saveFontMapSet();
        panel->syncFontMapPanel();
    }
    selection.clear();
    tableViewSelectionChanged();
}
