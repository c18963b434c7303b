#pragma once

#include "panels/fontmaps/VLDFontMapController.h"
#include "tools/VLDPaletteWindow.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class FontMapRowsModel;
class VLDFontAnalysisWindow;

// The font-map panel's window: the set menu, the file type and direction of the map edited, the rows
// table (rows are dragged between rows to move them; cells edit in place), the system font and mapped name
// of the row entered with Add or Replace and Remove, the character-map pop-up and the embedded-glyph check
// box. It shows what the controller decides and passes each edit to it.
class VLDFontMapPanelWindow : public QWidget, public VLDFontMapPanelView, public VLDPaletteWindow {
public:
    explicit VLDFontMapPanelWindow(VLDFontMapController& controller, QWidget* parent = nullptr);
    ~VLDFontMapPanelWindow() override;

    // The panel's view.
    void showPanelState() override;
    void setWindowShown(bool shown) override;
    bool windowShown() const override { return QWidget::isVisible(); }
    VLDPaletteWindow* paletteWindow() override { return this; }
    std::optional<std::filesystem::path>
    chooseCharacterMapToOpen(const std::filesystem::path& folder) override;
    std::optional<std::filesystem::path>
    chooseCharacterMapToSave(const std::string& name, const std::filesystem::path& folder) override;
    void runFontAnalysisSheet(VLDFontAnalysis& analysis) override;

    // The window as sheets see it.
    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QWidget::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    void orderFront() override;
    void orderOut() override { hide(); }

    QToolButton* setMenuButton() const { return setButton; }
    QComboBox* fileTypePopUp() const { return fileTypes; }
    QComboBox* directionPopUp() const { return directions; }
    QTableView* rowsTable() const { return table; }
    QComboBox* osxFontPopUp() const { return systemFonts; }
    QLineEdit* mappedFontField() const { return mappedField; }
    QPushButton* addRecordButton() const { return addButton; }
    QPushButton* removeRecordButton() const { return removeButton; }
    QComboBox* characterMapPopUp() const { return characterMaps; }
    QCheckBox* embeddedGlyphsCheckbox() const { return embeddedGlyphs; }
    VLDFontAnalysisWindow* analysisSheet() const { return sheet; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildSetMenu();
    void showCharacterMaps();
    void characterMapChosen(int index);
    // The entries of the entered row's character map, each with its character in the row's font.
    void showCharMapPreview();
    void selectionChanged();

    VLDFontMapController& panel;
    FontMapRowsModel* model;
    QToolButton* setButton;
    QComboBox* fileTypes;
    QComboBox* directions;
    QTableView* table;
    QComboBox* systemFonts;
    QLineEdit* mappedField;
    QPushButton* addButton;
    QPushButton* removeButton;
    QComboBox* characterMaps;
    QCheckBox* embeddedGlyphs;
    VLDFontAnalysisWindow* sheet = nullptr;
    bool writing = false;
};
