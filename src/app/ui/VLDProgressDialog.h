#pragma once

#include <QPointer>

#include <string>

class QProgressDialog;
class QWidget;

// The application's one progress dialog: a long open of a drawing and long work on the main thread (a
// save, a command over a whole drawing) show in it. It stands application-modal over the front window,
// with the wait cursor; the bar is busy until a share is known.
class VLDProgressDialog {
public:
    VLDProgressDialog() = default;
    ~VLDProgressDialog();
    VLDProgressDialog(const VLDProgressDialog&) = delete;
    VLDProgressDialog& operator=(const VLDProgressDialog&) = delete;

    // Whether the dialog takes the keyboard: an open's does (its Cancel, or Escape, stops the read); work's
    // leaves it to the window the user typed into, whose keys wait for the work's end.
    enum class Input { taken, leftToTheWindow };
    // Shows label in a dialog titled title over parent (may be null) and paints it before returning, so it
    // is seen even when the event loop is held next. A dialog shown already is replaced.
    void start(QWidget* parent, const std::string& title, const std::string& label, Input input);
    // Whether the dialog stands (it may go with the window it stood over).
    bool isShown() const;
    // share done, 0 to 1; negative keeps the busy bar.
    void setShare(double share);
    // The dialog gains a Cancel button (and Escape), and keeps standing once the bar is full.
    void offerCancel();
    bool wasCanceled() const;
    // The cursor says the program still answers, as while the dialog's button can be pressed.
    void showBusyCursor();
    // Paints the windows and the dialog; input waits in its queue.
    void paintWindows();
    // Closes the dialog and restores the cursor; nothing when none was started.
    void end();

    QProgressDialog* widget() const;

    // Steps of the bar: it moves smoothly.
    static constexpr int kBarSteps = 1000;

private:
    QPointer<QProgressDialog> dialog;
    bool cursorShown = false;
};
