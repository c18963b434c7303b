#pragma once

class GraphicController;
class GraphicView;
class VLDDocument;
class VLDDocumentWindow;

// Follows a drawing window into and out of full-screen mode: the page layout keeps a canvas margin for
// each mode, and on each change of mode the drawing takes the margin of the new one. The window
// controller makes it when its window loads and keeps it. Main thread only.
class VLDWindowDelegate {
public:
    // Margins that differ by no more than this are the same margin to a change of mode.
    static constexpr double kModeMarginTolerance = 1.0;
    // A margin change this small or smaller changes nothing.
    static constexpr double kMarginChangeTolerance = 0.01;

    // Records the document and, from it, its window controller and drawing view.
    explicit VLDWindowDelegate(VLDDocument& document);
    ~VLDWindowDelegate();
    VLDWindowDelegate(const VLDWindowDelegate&) = delete;
    VLDWindowDelegate& operator=(const VLDWindowDelegate&) = delete;

    // Hears the window's full-screen changes, until the triad is cleaned.
    void observeWindow(VLDDocumentWindow& window);
    // Forgets the document, controller and view; the window's changes are no longer heard.
    void cleanControllerTriad();
    VLDDocument* document() const { return graphicDocument; }
    GraphicController* controller() const { return graphicController; }
    GraphicView* view() const { return graphicView; }

    void windowDidEnterFullScreen();
    void windowDidExitFullScreen();

    // Makes margin the drawing's canvas margin, moving every layer origin and every graphic by the
    // difference on both axes so that the drawing keeps its place on the pages, as one undo step
    // "Change Canvas Margin" (undoing it is the same change back).
    void setNewMargin(double margin);
    static void setNewMargin(VLDDocument& document, double margin);

private:
    void changeMode(bool fullScreen);

    VLDDocumentWindow* observedWindow = nullptr;
    VLDDocument* graphicDocument = nullptr;
    GraphicController* graphicController = nullptr;
    GraphicView* graphicView = nullptr;
};
