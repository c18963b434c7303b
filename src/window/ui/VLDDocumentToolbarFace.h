#pragma once

#include "platform/Object.h"

#include <QObject>
#include <QTimer>

#include <string>
#include <vector>

class QToolBar;
class QToolButton;
class QWidget;
class VLDDocToolbarDelegate;
class VLDToolbarItem;
class VLDWindowToolbar;

// The Qt face of a drawing window's toolbar model: one button per item, pop-down buttons that tell a
// click from a hold, the items' enabling and selected state kept up to date, and the customisation
// dialog. Main thread only.
class VLDDocumentToolbarFace : public QObject {
public:
    // How often the buttons ask their items whether they are enabled.
    static constexpr int kValidationIntervalMilliseconds = 400;

    VLDDocumentToolbarFace(QToolBar* bar, VLDWindowToolbar& model, VLDDocToolbarDelegate* delegate);
    ~VLDDocumentToolbarFace() override;

    // The model changed: buttons are made again when the items changed, else brought up to date.
    void sync();
    void refresh();
    void runCustomizationPalette();

private:
    void rebuild();
    QToolButton* makeButton(const platform::Ref<VLDToolbarItem>& item);

    QToolBar* bar;
    VLDWindowToolbar& model;
    VLDDocToolbarDelegate* delegate;
    std::vector<platform::Ref<VLDToolbarItem>> shown;
    std::vector<QToolButton*> buttons;
    QTimer validation;
};
