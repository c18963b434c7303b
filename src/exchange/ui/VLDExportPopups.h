#pragma once

#include <QComboBox>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class VLDExport;
class VLDIconImageSet;
class VLDWinImageSpec;

// The pop-ups of the export panel's format views: filling and selecting by title, enabling single
// items, and the pop-ups built from colour lists and icon image sets.

QString exportPopupText(std::string_view english);
void fillExportPopup(QComboBox* popup, const std::vector<std::string>& names);
// Selects the item of that title; nothing for none or a title the pop-up lacks.
void selectExportPopupTitle(QComboBox* popup, const std::optional<std::string>& title);
void setExportPopupItemEnabled(QComboBox* popup, int item, bool enabled);
bool exportPopupItemEnabled(const QComboBox* popup, int item);
std::string exportPopupTitle(const QComboBox* popup);
// A pop-up of names whose choice sends the code of the chosen name.
template <typename Code>
QComboBox* codePopup(QWidget* owner, const std::vector<std::string>& names,
                     Code (*fromName)(std::string_view, bool), std::function<void(Code)> sent) {
    auto* popup = new QComboBox(owner);
    fillExportPopup(popup, names);
    QObject::connect(popup, &QComboBox::activated, owner,
                     [popup, fromName, sent] { sent(fromName(exportPopupTitle(popup), true)); });
    return popup;
}

// The GIF transparency choices for the record's colour table: "Dont Use", "Automatic", then the table's
// colours with swatches; the record's choice selected.
void buildAndSyncTransparentColorPopup(QComboBox* popup, const VLDExport& record);

// The palettes a Windows image may use at its depth (those it cannot use disabled, a lone disabled item
// for the depths without palette), its own selected; the colours of its list in the colours pop-up, or a
// disabled "NA".
void loadColorListPopups(QComboBox* lists, QComboBox* colors, const VLDWinImageSpec& spec);

// The images of the default icon set grouped by width, then the standard sets in italics.
void buildImageSpecsPopup(QComboBox* popup);
// Checks the included images and the standard set they make; selects the focused image.
void loadImageSpecsPopup(QComboBox* popup, const VLDIconImageSet& set);
