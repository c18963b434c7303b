/*
 * Builds the controls of the image and GIF pages once, then fills them from the drawer's image tab
 * on reload and hands user edits back to that tab's actions. Both pages get their size, place and
 * compositing rows from the same builder and refresher, each with its own Layout. Edits run from a
 * control's signal through a lambda to a VLDGDetailsImageTab action; values run from reload
 * through the show functions into the controls. The two directions share the reloading flag, which
 * is true while values are written, so signals caused by the writing don't come back as edits.
 */
#include "window/ui/VLDGDetailsImageFace.h"

#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsImageInfo.h"
#include "window/VLDGDetailsImageTab.h"
#include "window/VLDGDetailsTabRules.h"
#include "window/ui/VLDGDetailsFaceControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

using gdetails_face::localized;
using gdetails_face::qString;
using gdetails_face::showField;
using gdetails_face::typedField;

namespace {

namespace tab = gdetails_tab;

using ImageAction = void (VLDGDetailsImageTab::*)(const VLDFieldEntry&);

// The opacity slider's steps over its range.
constexpr int kImageFaceSliderSteps = 1000;

} // namespace

// The builders call drawer.imageTab() straight away, so the drawer must be able to hand out its
// image tab before this face is made. The face and both pages stay hidden until reload picks one.
VLDGDetailsImageFace::VLDGDetailsImageFace(VLDGDetailsDrawer& owner, QWidget* parent)
    : QWidget(parent), drawer(owner) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildImagePage());
    column->addWidget(buildGifPage());
    column->addStretch(1);
    hide();
}

// Adds its rows to the grid owner already has. The cast is unchecked, so owner needs a
// QGridLayout, and its object name must be set, since the control names are built from it. Started
// at row 0, the text fields take rows 0 to 4, the slider 5 and the operation popup 6, and row 7
// gets the stretch.
void VLDGDetailsImageFace::buildLayoutRows(Layout& layout, QWidget* owner, int row) {
    auto* grid = static_cast<QGridLayout*>(owner->layout());
    VLDGDetailsImageTab& tabs = drawer.imageTab();
    // action is a member pointer, so one lambda serves the five fields. Capturing tabs by
    // reference binds the tab object itself, not this function's local name, so the callback stays
    // usable after the function returns, as long as that tab object lives.
    const auto field = [&](std::string_view name, ImageAction action) {
        QLineEdit* edit = typedField(owner, reloading, [&tabs, action](const std::string& text) {
            (tabs.*action)(VLDFieldEntry::typed(text));
        });
        // With the two owners in use this gives names such as ImageWidthTextField and
        // GIFWidthTextField, which keeps the pages' controls apart.
        edit->setObjectName(owner->objectName() + qString(name) + QStringLiteral("TextField"));
        return edit;
    };
    layout.width = field("Width", &VLDGDetailsImageTab::imageWidthAction);
    layout.height = field("Height", &VLDGDetailsImageTab::imageHeightAction);
    layout.x = field("XPosition", &VLDGDetailsImageTab::imageXPositionAction);
    layout.y = field("YPosition", &VLDGDetailsImageTab::imageYPositionAction);
    layout.opacity = field("CompositionPercent", &VLDGDetailsImageTab::imageCompositionPercentAction);
    // One value a row: the drawer is narrow.
    for (const auto& [name, edit] : {std::pair{"Width", layout.width},
                                     {"Height", layout.height},
                                     {"X", layout.x},
                                     {"Y", layout.y},
                                     {"Opacity", layout.opacity}}) {
        grid->addWidget(new QLabel(localized(name), owner), row, 0);
        grid->addWidget(edit, row++, 1);
    }
    layout.slider = new QSlider(Qt::Horizontal, owner);
    layout.slider->setObjectName(owner->objectName() + QStringLiteral("CompositionPercentSlider"));
    layout.slider->setRange(0, kImageFaceSliderSteps);
    // The slider sends its value once it is let go.
    layout.slider->setTracking(false);
    grid->addWidget(layout.slider, row++, 1);
    // shown points at the image or gif member, which lives as long as this face, so the handler
    // can keep it and tell by address which page's slider moved.
    const Layout* shown = &layout;
    connect(layout.slider, &QSlider::valueChanged, this, [this, &tabs, shown](int position) {
        // showLayout also moves the slider, and setValue emits valueChanged even with tracking
        // off; without this check a reload would record an opacity edit.
        if (reloading)
            return;
        // The maximum is read when the slider moves, not when it is built, so it follows the tab's
        // current fields. With a maximum of 100, position 250 sends 100 * 250 / 1000 = 25. The
        // arithmetic is in double, so the fraction is kept.
        const double maximum =
            drawer.imageTab().layoutFields(shown == &gif ? tab::kGIF : tab::kImage).sliderMaximum;
        tabs.imageCompositionPercentAction(
            VLDFieldEntry::recorded(maximum * position / kImageFaceSliderSteps));
    });
    layout.operation = new QComboBox(owner);
    layout.operation->setObjectName(owner->objectName() + QStringLiteral("CompositionOperationPopup"));
    // textActivated comes from a user's choice, not from setting the popup in code, and it comes
    // even when the current entry is picked again.
    connect(layout.operation, &QComboBox::textActivated, this, [this, &tabs](const QString& title) {
        if (!reloading)
            tabs.imageCompositionOperationAction(title.toStdString());
    });
    grid->addWidget(new QLabel(localized("Operation"), owner), row, 0);
    grid->addWidget(layout.operation, row++, 1);
    grid->setRowStretch(row, 1);
}

QWidget* VLDGDetailsImageFace::buildImagePage() {
    image.page = new QWidget(this);
    image.page->setObjectName(QStringLiteral("ImageTab"));
    auto* column = new QVBoxLayout(image.page);
    column->setContentsMargins(0, 0, 0, 0);
    image.title = new QLabel(image.page);
    column->addWidget(image.title);
    subTabs = new QTabWidget(image.page);
    subTabs->setObjectName(QStringLiteral("ImageTabView"));
    subTabs->addTab(buildInfoPage(subTabs), localized("Info"));
    auto* sizePage = new QWidget(subTabs);
    sizePage->setObjectName(QStringLiteral("Image"));
    // buildLayoutRows fetches the page's layout and casts it, so the grid has to be installed
    // first. The page owns it, hence no variable.
    new QGridLayout(sizePage);
    buildLayoutRows(image, sizePage, 0);
    subTabs->addTab(sizePage, localized("Size"));
    column->addWidget(subTabs);
    // Connected after both addTab calls, because adding the first tab already changes the current
    // index; connected earlier, that change would reach selectImageSubTab while the face is still
    // being built.
    connect(subTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!reloading)
            drawer.imageTab().selectImageSubTab(index);
    });
    image.page->hide();
    return image.page;
}

QWidget* VLDGDetailsImageFace::buildInfoPage(QWidget* owner) {
    auto* page = new QWidget(owner);
    page->setObjectName(QStringLiteral("ImageInfo"));
    auto* grid = new QGridLayout(page);
    VLDGDetailsImageTab& tabs = drawer.imageTab();
    int row = 0;
    // Takes the member by reference, so it both creates the value label and stores it for
    // showInfo. It also advances row, so the order of the calls is the order on the page.
    const auto label = [&](std::string_view name, QLabel*& shown) {
        shown = new QLabel(page);
        grid->addWidget(new QLabel(localized(name), page), row, 0);
        grid->addWidget(shown, row++, 1);
    };
    label("Kind", imageRep);
    label("Original", originalSize);
    label("Kilobytes", kiloBytes);
    colorSpace = new QComboBox(page);
    colorSpace->setObjectName(QStringLiteral("ImageColorSpacePopup"));
    connect(colorSpace, &QComboBox::textActivated, this, [this, &tabs](const QString& title) {
        if (!reloading)
            tabs.info().imageColorSpacePopupAction(title.toStdString());
    });
    grid->addWidget(new QLabel(localized("Color Space"), page), row, 0);
    grid->addWidget(colorSpace, row++, 1);
    label("Bits per Pixel", bitsPerPixel);
    label("Resolution", resolution);
    // Unlike in buildLayoutRows, the name prefix is fixed: the page is called ImageInfo, yet its
    // fields are called ImageWidthPercentTextField and so on. The helper doesn't place the field
    // in the grid; the rows below do.
    const auto field = [&](std::string_view name, ImageAction action) {
        QLineEdit* edit = typedField(page, reloading, [&tabs, action](const std::string& text) {
            (tabs.*action)(VLDFieldEntry::typed(text));
        });
        edit->setObjectName(QStringLiteral("Image") + qString(name) + QStringLiteral("TextField"));
        return edit;
    };
    widthPercent = field("WidthPercent", &VLDGDetailsImageTab::imageWidthPercentAction);
    heightPercent = field("HeightPercent", &VLDGDetailsImageTab::imageHeightPercentAction);
    rotation = field("Rotation", &VLDGDetailsImageTab::imageRotationAction);
    grid->addWidget(new QLabel(localized("Width Scale"), page), row, 0);
    grid->addWidget(widthPercent, row++, 1);
    grid->addWidget(new QLabel(localized("Height Scale"), page), row, 0);
    grid->addWidget(heightPercent, row++, 1);
    grid->addWidget(new QLabel(localized("Rotation"), page), row, 0);
    grid->addWidget(rotation, row++, 1);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* VLDGDetailsImageFace::buildGifPage() {
    gif.page = new QWidget(this);
    gif.page->setObjectName(QStringLiteral("GIF"));
    auto* grid = new QGridLayout(gif.page);
    gif.title = new QLabel(gif.page);
    grid->addWidget(gif.title, 0, 0, 1, 2);
    // The title takes row 0, so the shared rows start at 1 and end with the operation popup in row
    // 7.
    buildLayoutRows(gif, gif.page, 1);
    VLDGDetailsImageTab& tabs = drawer.imageTab();
    // Read after buildLayoutRows has filled the grid, so the frame rows land below the shared ones
    // even if their number changes. Read before it, the rows would overlap.
    const int row = grid->rowCount();
    frameNumber = typedField(gif.page, reloading, [&tabs](const std::string& text) {
        tabs.gifImageFrameAction(VLDFieldEntry::typed(text));
    });
    frameNumber->setObjectName(QStringLiteral("GifFrameNumberTextField"));
    frameStepper = new QSpinBox(gif.page);
    frameStepper->setObjectName(QStringLiteral("GifFrameNumberStepper"));
    // Without keyboard tracking, typing 12 sends one value when the entry is finished rather than
    // 1 and then 12.
    frameStepper->setKeyboardTracking(false);
    // Fires for setRange and setValue too, so the reloading check is what keeps showFrames from
    // recording a frame change. Stepper and text field end in the same action, one with a recorded
    // entry and the other with a typed one.
    connect(frameStepper, &QSpinBox::valueChanged, this, [this, &tabs](int value) {
        if (!reloading)
            tabs.gifImageFrameAction(VLDFieldEntry::recorded(value));
    });
    numberOfFrames = new QLabel(gif.page);
    auto* frameRow = new QHBoxLayout;
    frameRow->addWidget(frameNumber, 1);
    frameRow->addWidget(frameStepper);
    frameRow->addWidget(numberOfFrames);
    grid->addWidget(new QLabel(localized("Frame"), gif.page), row, 0);
    grid->addLayout(frameRow, row, 1);
    frameDuration = typedField(gif.page, reloading, [&tabs](const std::string& text) {
        tabs.gifFrameDurationAction(VLDFieldEntry::typed(text));
    });
    frameDuration->setObjectName(QStringLiteral("GifFrameDurationTextField"));
    grid->addWidget(new QLabel(localized("Duration"), gif.page), row + 1, 0);
    grid->addWidget(frameDuration, row + 1, 1);
    animate = new QCheckBox(localized("Animate"), gif.page);
    animate->setObjectName(QStringLiteral("GifAnimateCheckBox"));
    // clicked, unlike toggled, isn't emitted by setChecked, so showFrames can set the box without
    // calling the action.
    connect(animate, &QCheckBox::clicked, this, [this, &tabs](bool on) {
        if (!reloading)
            tabs.gifImageAnimateAction(on);
    });
    grid->addWidget(animate, row + 2, 0, 1, 2);
    grid->setRowStretch(row + 3, 1);
    gif.page->hide();
    return gif.page;
}

// Must run with reloading set, since moving the slider emits valueChanged. The pairs hold
// addresses of the pointer-like fields, hence the double dereference, which needs each of those
// fields to be set.
void VLDGDetailsImageFace::showLayout(Layout& layout, const VLDImageLayoutFields& fields) {
    layout.title->setText(qString(drawer.imageTab().title().stringValue()));
    for (const auto& [edit, value] : {std::pair{layout.width, &fields.width},
                                      {layout.height, &fields.height},
                                      {layout.x, &fields.x},
                                      {layout.y, &fields.y},
                                      {layout.opacity, &fields.compositionPercent}})
        showField(edit, **value);
    // A maximum of zero or less is replaced by 1, so the division below is defined. lround picks
    // the nearest step: a value of 2 with a maximum of 3 gives 666.67 and so step 667. setValue
    // holds results outside 0 to 1000 to the slider's range.
    const double maximum = fields.sliderMaximum > 0 ? fields.sliderMaximum : 1;
    layout.slider->setValue(static_cast<int>(
        std::lround(fields.compositionSlider->doubleValue() / maximum * kImageFaceSliderSteps)));
    gdetails_face::showPopup(layout.operation, *fields.compositionOperation);
    // Only the compositing controls follow this flag; the size and place fields are left as they
    // are.
    for (QWidget* control : {static_cast<QWidget*>(layout.opacity), static_cast<QWidget*>(layout.slider),
                             static_cast<QWidget*>(layout.operation)})
        control->setEnabled(fields.compositionEnabled);
}

void VLDGDetailsImageFace::showInfo() {
    const VLDImageInfoFields& info = drawer.imageTab().info().fields();
    imageRep->setText(qString(info.imageRep->stringValue()));
    originalSize->setText(qString(info.originalWidth->stringValue()) + QStringLiteral(" × ") +
                          qString(info.originalHeight->stringValue()));
    kiloBytes->setText(qString(info.kiloBytes->stringValue()) + QStringLiteral(" kB"));
    gdetails_face::showPopup(colorSpace, *info.colorSpace);
    colorSpace->setEnabled(info.colorSpaceEnabled);
    bitsPerPixel->setText(qString(info.bitsPerPixel->stringValue()));
    resolution->setText(qString(info.dotsPerInchX->stringValue()) + QStringLiteral(" × ") +
                        qString(info.dotsPerInchY->stringValue()) + QStringLiteral(" dpi"));
    showField(widthPercent, *info.widthPercent);
    showField(heightPercent, *info.heightPercent);
    showField(rotation, *info.rotation);
    // Changing the tab emits currentChanged at once; the reloading flag stops it from being sent
    // back as the user's choice.
    subTabs->setCurrentIndex(drawer.imageTab().imageSubTab());
}

void VLDGDetailsImageFace::showFrames() {
    const VLDGifFields& frames = drawer.imageTab().frameFields();
    showField(frameNumber, *frames.frameNumber);
    showField(frameDuration, *frames.frameDuration);
    // The range goes before the value because setValue clamps to the range in force. If the last
    // GIF allowed frames up to 20, frame 35 of the next would be cut to 20 with the order
    // reversed.
    frameStepper->setRange(static_cast<int>(frames.stepperMinimum), static_cast<int>(frames.stepperMaximum));
    frameStepper->setValue(static_cast<int>(frames.stepperValue));
    frameStepper->setEnabled(frames.stepperEnabled);
    numberOfFrames->setText(qString(frames.numberOfFrames));
    animate->setChecked(frames.animate);
}

void VLDGDetailsImageFace::reload(std::string_view identifier) {
    // Raised before the controls are touched, since Qt runs these handlers inside the setters. It
    // may drop only after the last setter, or the remaining writes would count as edits.
    reloading = true;
    const bool isImage = identifier == tab::kImage, isGif = identifier == tab::kGIF;
    setVisible(isImage || isGif);
    // For another identifier both pages are hidden and neither branch below runs, so the controls
    // keep their old values.
    image.page->setVisible(isImage);
    gif.page->setVisible(isGif);
    VLDGDetailsImageTab& tabs = drawer.imageTab();
    if (isImage) {
        showLayout(image, tabs.imageFields());
        showInfo();
    } else if (isGif) {
        showLayout(gif, tabs.gifFields());
        showFrames();
    }
    reloading = false;
}
