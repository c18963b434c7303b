#pragma once

#include "exchange/fontmaps/VLDFontMap.h"
#include "model/VLDFontConversionRecord.h"

#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class VLDFontMapController;

// The analysis sheet's columns: the system font used, the font the file named, how it was found, the
// character map.
enum class VLDFontAnalysisColumn { osx, ext, derivation, characterMap };

// The font analysis sheet of the font-map panel: after an import, one row per distinct font of the file
// with the system font used, the reasons and the character map. Rows the target map already covers are
// shown muted; "to map" appends the selected fonts as rows of the map, so the next import resolves them as
// the user then chooses. Main thread only.
class VLDFontAnalysis {
public:
    using Records = std::vector<platform::Ref<VLDFontConversionRecord>>;

    // Starts a run with the records of a document, its name and file type, for the map and direction.
    void runPropertiesPanel(Records records, std::string fileName, std::string fileType,
                            std::int32_t direction, platform::Ref<VLDFontMap> map,
                            VLDFontMapController* controller);
    // OK: the sheet ends and lets go of its records, map and panel.
    void okFontAnalysisAction();
    bool isRunning() const { return map != nullptr; }

    const std::string& fileNameText() const { return fileName; }
    const std::string& fileTypeText() const { return fileType; }
    std::string directionText() const;
    std::size_t numberOfRows() const { return records.size(); }
    std::string cellText(VLDFontAnalysisColumn column, std::size_t row) const;
    // Whether the map has a row for the row's font, letter case aside.
    bool rowIsInFocusFontMap(std::size_t row) const;
    static bool rowIsInFontMap(const VLDFontConversionRecord& record, const VLDFontMap& map,
                               std::int32_t direction);

    const std::set<std::size_t>& selectedRows() const { return selection; }
    void tableViewSelectionDidChange(const std::set<std::size_t>& rows);
    bool toMapEnabled() const { return toMap; }
    // Appends a row to the map for every selected font, writes the set and updates the panel.
    void toMapAction();

private:
    static std::string keyText(const VLDFontConversionRecord& record, std::int32_t direction);
    void tableViewSelectionChanged();

    Records records;
    std::string fileName;
    std::string fileType;
    std::int32_t direction = kFontMapDirectionImport;
    platform::Ref<VLDFontMap> map;
    VLDFontMapController* panel = nullptr;
    std::set<std::size_t> selection;
    bool toMap = false;
};
