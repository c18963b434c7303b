#pragma once

#include "app/VLDPaletteOrder.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

// The application's top-level windows as the palette ordering sees them. Qt cannot ask the window system
// for the stacking of all windows, so the server keeps its own front-to-back list: a window goes to the
// front when it shows, is activated or is raised through the server. Main thread only.
class VLDQtWindowServer : public QObject, public VLDWindowServer {
public:
    VLDQtWindowServer();
    ~VLDQtWindowServer() override;

    std::vector<VLDOrderedWindow*> applicationWindows() const override;
    std::vector<std::int64_t> windowNumbersFrontToBack() const override;
    void orderFront(VLDOrderedWindow& window) override;
    void orderBelow(VLDOrderedWindow& window, VLDOrderedWindow& above) override;
    void updateWindows() override;
    void beep() override;

    // The ordered window of a top-level widget, made on first request; null for no widget.
    VLDOrderedWindow* orderedWindowFor(QWidget* widget) const;
    QWidget* widgetOf(const VLDOrderedWindow& window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Window;
    void moveToFront(QWidget* widget);
    // Stacks the windows of the list on screen, back first, so the last raised is in front.
    void restackFrom(std::size_t index);

    mutable std::map<QWidget*, std::unique_ptr<Window>> windows;
    mutable std::int64_t nextNumber = 1;
    std::vector<QPointer<QWidget>> frontToBack;
};
