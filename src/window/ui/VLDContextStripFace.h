#pragma once

#include "window/VLDTouchBar.h"

#include <QObject>
#include <QTimer>

#include <string>
#include <utility>
#include <vector>

class QToolBar;
class QWidget;
class VLDDocumentWindowController;

// The Qt face of a drawing window's context strip, a row of buttons, sliders and colour wells below the
// toolbar: it builds the bar the strip's model makes for the selection, again whenever the selection
// changes or the model drops it, and keeps the items' enabling and state up to date. Main thread only.
class VLDContextStripFace : public QObject {
public:
    // How often the strip looks at the selection and its items' states.
    static constexpr int kFollowIntervalMilliseconds = 400;
    // The strip keeps one height whatever it shows, so the drawing below never moves when it is rebuilt.
    static constexpr int kStripHeight = 30;

    VLDContextStripFace(QToolBar* bar, VLDDocumentWindowController& controller);
    ~VLDContextStripFace() override;

    VLDTouchBar& model() { return touchBar; }
    // Builds the bar for the selection as it is now.
    void rebuild();
    // Brings the shown items up to date.
    void refresh();

private:
    void follow();
    void addItem(const std::string& identifier, bool inGroup);
    QWidget* makeWidget(VLDTouchBarItem& item);

    QToolBar* strip;
    VLDTouchBar touchBar;
    VLDDocumentWindowController& windowController;
    std::vector<std::pair<std::string, QWidget*>> shown;
    std::vector<const void*> shownSelection;
    bool dropped = true;
    QTimer timer;
};
