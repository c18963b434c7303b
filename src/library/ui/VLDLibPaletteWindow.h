#pragma once

#include "platform/Object.h"

#include <QMainWindow>

#include <functional>

class QListWidget;
class VLDLibPalette;

// The window of a library palette: the library's elements by name, in library order. It keeps the
// palette until it goes, shows the library anew whenever the palette says it changed, and hands its
// close box and its activation to the document controller through the two handlers.
class VLDLibPaletteWindow : public QMainWindow {
public:
    VLDLibPaletteWindow(platform::Ref<VLDLibPalette> palette, std::function<void()> closeRequested,
                        std::function<void()> becameMain);
    ~VLDLibPaletteWindow() override;

    // Shows the library's elements as they are now.
    void reloadElements();
    // The document controller closed the library: the window goes without asking again.
    void closeFromModel();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reportFrame();

    platform::Ref<VLDLibPalette> palette;
    std::function<void()> closeRequested;
    std::function<void()> becameMain;
    QListWidget* list;
    bool closedByModel = false;
};
