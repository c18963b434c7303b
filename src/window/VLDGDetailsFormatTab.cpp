/*
 * Shows and edits how a document displays lengths, percents, angles and help tips. The subTab
 * index selects the display spec that the shared slider, example field and Align menus work on. A
 * popup choice arrives as a localized title, is turned into a code and stored in a spec or format,
 * and most changes then go through updateDisplayDetails, which hands them to the application,
 * announces them, reloads the drawer and records them. In the other direction syncDisplayDetails
 * fills the controls from the spec. Changes of the percent basis and of the angle form, rotation
 * and direction can be undone.
 */
#include "window/VLDGDetailsFormatTab.h"

#include "annotations/VLDDimension.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDisplaySpec.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "preferences/VLDAppHooks.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

using platform::Menu;
using platform::MenuItem;
using platform::PopUpButton;
using platform::Ref;

namespace {

// The alignments the Align submenus offer, in the text fields' codes.
struct AlignName {
    // Kept unlocalized. The menus show localizedAppString of it, and a chosen title is matched
    // against that same localized text, so both sides must go through the lookup.
    std::string_view name;
    std::uint64_t code;
};
constexpr AlignName kAlignNames[] = {{"Left", platform::TextField::kAlignLeft},
                                     {"Right", platform::TextField::kAlignRight},
                                     {"Center", platform::TextField::kAlignCenter}};

// Replaces all the items. Automatic enabling is switched off so that the enabled states set item
// by item elsewhere in this class are kept.
void fillPopup(PopUpButton& popup, const std::vector<std::string>& titles) {
    popup.removeAllItems();
    popup.menu().setAutoenablesItems(false);
    for (const std::string& title : titles)
        popup.addItemWithTitle(title);
}

// Selects the first plain item with this title. Items that open a submenu are passed over, so a
// heading such as Align is not selected as a value, and when nothing matches the selection stays
// as it was.
void selectTitle(PopUpButton& popup, const std::string& title) {
    for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
        if (popup.itemAtIndex(i)->title() == title && !popup.itemAtIndex(i)->hasSubmenu()) {
            popup.selectItemAtIndex(i);
            return;
        }
}

// Used for the percent and angle units, which are not narrowed by the layer's units as those of
// lengths and help tips are.
void enableAll(PopUpButton& popup) {
    for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
        popup.itemAtIndex(i)->setEnabled(true);
}

// The submenu of popup's item titled title; null when there is none.
Menu* submenuTitled(const PopUpButton& popup, const std::string& title) {
    // The menu returned still belongs to its item; the pointer is good only as long as the popup
    // keeps that item.
    for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
        if (const MenuItem* item = popup.itemAtIndex(i); item->hasSubmenu() && item->title() == title)
            return item->submenu().get();
    return nullptr;
}

// Checks the item titled title and unchecks the others.
void checkTitle(Menu* menu, const std::string& title) {
    // Accepting null lets callers pass the result of submenuTitled straight in.
    if (!menu)
        return;
    // Every item is visited, so exactly the matching titles end up checked. A title that no item
    // has clears all the marks.
    for (const Ref<MenuItem>& item : menu->items())
        item->setState(item->title() == title ? platform::ControlState::on : platform::ControlState::off);
}

// Builds an item with a submenu whose entries all run the same action. Each entry holds its own
// copy of the action and passes its own title, and the item that opens the submenu gets no action.
Ref<MenuItem> submenuItem(const std::string& title, const std::vector<std::string>& names,
                          const std::function<void(const std::string&)>& action) {
    Ref<Menu> submenu = platform::make<Menu>(title);
    submenu->setAutoenablesItems(false);
    for (const std::string& name : names)
        submenu->addItem(
            platform::make<MenuItem>(name, [action](MenuItem& item) { action(std::string(item.title())); }));
    Ref<MenuItem> item = platform::make<MenuItem>(title);
    item->setSubmenu(submenu);
    return item;
}

// A code that is not in the table gives an empty title, with which checkTitle leaves no alignment
// checked.
std::string alignTitle(std::uint64_t code) {
    for (const AlignName& entry : kAlignNames)
        if (entry.code == code)
            return localizedAppString(entry.name);
    return {};
}

} // namespace

// The tab keeps a reference to its drawer, which therefore has to outlive it. buildControls
// already reaches the document through the drawer, so this must work while the tab is being
// constructed.
VLDGDetailsFormatTab::VLDGDetailsFormatTab(VLDGDetailsDrawer& owner) : drawer(owner) {
    buildControls();
}

// The slider starts at 0 rather than at the smallest field width; exampleWidthSliderAction clamps
// what it receives to the permitted range.
double VLDGDetailsFormatTab::exampleSliderMinimum() {
    return 0;
}

double VLDGDetailsFormatTab::exampleSliderMaximum() {
    return VLDDisplaySpec::kMaximumFieldWidth;
}

// Asked of the drawer on each call and not stored, so the tab follows the drawer's current
// controller. The helpers below build on it and pass null along when a link is absent.
VLDDocument* VLDGDetailsFormatTab::document() const {
    VLDDocumentWindowController* controller = drawer.graphicController();
    return controller ? controller->graphicDocument() : nullptr;
}

VLDDisplayDetails* VLDGDetailsFormatTab::details() const {
    VLDDocument* drawing = document();
    return drawing ? drawing->displayDetails().get() : nullptr;
}

VLDLayer* VLDGDetailsFormatTab::activeLayer() const {
    VLDDocument* drawing = document();
    return drawing ? drawing->activeLayer() : nullptr;
}

// Maps a tab index to its spec. The pointer leads into the document's own details, so writing
// through it changes the document's settings directly. An unknown index or missing details give
// null, which the actions take as nothing to do.
VLDDisplaySpec* VLDGDetailsFormatTab::specOfTab(std::int64_t index) const {
    VLDDisplayDetails* d = details();
    if (!d)
        return nullptr;
    switch (index) {
    case kLengthsTab:
        return &d->lengthsDisplaySpec();
    case kPercentTab:
        return &d->percentDisplaySpec();
    case kAnglesTab:
        return &d->anglesDisplaySpec();
    case kHelpTipTab:
        return &d->helpTipDisplaySpec();
    default:
        return nullptr;
    }
}

// ---- Building

void VLDGDetailsFormatTab::appendTextAlignSubmenu(PopUpButton& popup) {
    // Adds a separator and the Align submenu to a form popup. It has to come after fillPopup,
    // which would remove them.
    std::vector<std::string> names;
    for (const AlignName& entry : kAlignNames)
        names.push_back(localizedAppString(entry.name));
    popup.menu().addItem(MenuItem::separatorItem());
    // The title goes to the spec of the tab showing at that moment, not to one tied to this popup.
    popup.menu().addItem(submenuItem(localizedAppString("Align"), names, [this](const std::string& title) {
        textAlignDisplaySpecAction(title);
    }));
}

// Fills the popups once, at construction. The parts that depend on the document, such as
// precisions, check marks and selected titles, are left to syncDisplayDetails.
void VLDGDetailsFormatTab::buildControls() {
    const std::vector<std::string>& units = VLDDimension::dimensionUnitsNameStrings();
    const std::vector<std::string>& forms = VLDDimension::dimensionFormNameStrings();
    fillPopup(*displayUnits, units);
    fillPopup(*displayForm, forms);
    // The form popups carry submenus, so they are shown as menus: their items act themselves.
    const auto act = [](PopUpButton& popup, const std::function<void(const std::string&)>& action) {
        // Covers only the items present when it is called, which is why it runs before the
        // separator and the submenus are added: their heading items must not act as forms.
        for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
            popup.itemAtIndex(i)->setAction([action](MenuItem& item) { action(std::string(item.title())); });
    };
    act(*displayForm, [this](const std::string& title) { displayFormPopupAction(title); });
    displayForm->menu().addItem(MenuItem::separatorItem());
    // The area form is offered with the lengths only, as it belongs to the details as a whole and
    // not to one spec.
    displayForm->menu().addItem(
        submenuItem(localizedAppString("Area Form"), VLDDimension::dimensionAreaFormNameStrings(),
                    [this](const std::string& title) { dimensionAreaFormAction(title); }));
    appendTextAlignSubmenu(*displayForm);
    fillPopup(*percentUnits, units);
    enableAll(*percentUnits);
    fillPopup(*percentForm, forms);
    act(*percentForm, [this](const std::string& title) { percentFormPopupAction(title); });
    // Percents and angles get their permitted forms here once. For lengths and help tips this
    // depends on the layer's units and is repeated at each sync.
    VLDDimension::enableMetricDimensionFormPopup(percentForm->menu());
    appendTextAlignSubmenu(*percentForm);
    fillPopup(*percentBasis, VLDPercentFormat::percentFormNames());
    fillPopup(*angleUnits, units);
    enableAll(*angleUnits);
    fillPopup(*angleForm, forms);
    act(*angleForm, [this](const std::string& title) { angleFormPopupAction(title); });
    VLDDimension::enableAnglesDimensionFormPopup(angleForm->menu());
    appendTextAlignSubmenu(*angleForm);
    buildAngleBasisPopup();
    fillPopup(*helpTipUnits, units);
    fillPopup(*helpTipForm, forms);
    // Opens on the tab remembered in the details, with the stored index forced into the range from
    // lengths to help tips. Without a document subTab keeps its initial value.
    if (const VLDDisplayDetails* d = details())
        subTab = std::clamp<std::int64_t>(d->inspectingSpecIndex(), kLengthsTab, kHelpTipTab);
}

// The first item is only a summary of the current angle basis and does nothing when chosen; the
// three submenus after it hold the choices. updateAngleBasis relies on the summary being item 0.
void VLDGDetailsFormatTab::buildAngleBasisPopup() {
    angleBasis->removeAllItems();
    angleBasis->menu().setAutoenablesItems(false);
    VLDDisplayDetails* d = details();
    const std::string summary = d ? d->angleFormat().angleFormSummary() : std::string();
    angleBasis->menu().addItem(platform::make<MenuItem>(summary, [](MenuItem&) {}));
    angleBasis->menu().addItem(submenuItem(localizedAppString("Form"), VLDAngleFormat::angleFormNames(),
                                           [this](const std::string& title) { loadAngleBasisForm(title); }));
    angleBasis->menu().addItem(submenuItem(localizedAppString("Rotation"),
                                           VLDAngleFormat::angleRotationNames(),
                                           [this](const std::string& title) { loadAngleRotation(title); }));
    angleBasis->menu().addItem(submenuItem(localizedAppString("Direction"),
                                           VLDAngleFormat::angleDirectionNames(),
                                           [this](const std::string& title) { loadAngleDirection(title); }));
    // Keeps the popup closed on the summary, not on one of the submenu headings.
    angleBasis->selectItemAtIndex(0);
}

// Moves the check marks to the current form, rotation and direction. The submenus are found by
// title, so the three strings must be the ones buildAngleBasisPopup used.
void VLDGDetailsFormatTab::syncAngleBasisPopup() {
    const VLDDisplayDetails* d = details();
    if (!d)
        return;
    const VLDAngleFormat& format = d->angleFormat();
    checkTitle(submenuTitled(*angleBasis, localizedAppString("Form")),
               VLDAngleFormat::nameWithAngleForm(format.angleForm(), true).value_or(""));
    checkTitle(submenuTitled(*angleBasis, localizedAppString("Rotation")),
               VLDAngleFormat::nameWithAngleRotation(format.angleRotation(), true).value_or(""));
    checkTitle(submenuTitled(*angleBasis, localizedAppString("Direction")),
               VLDAngleFormat::nameWithAngleDirection(format.angleDirection(), true).value_or(""));
}

// ---- Showing

void VLDGDetailsFormatTab::selectDisplaySpecTab(std::int64_t index) {
    // An index outside the four tabs is ignored, which keeps specOfTab(subTab) from failing on a
    // bad index later.
    if (index < kLengthsTab || index > kHelpTipTab)
        return;
    subTab = index;
    syncDisplayDetails();
}

void VLDGDetailsFormatTab::loadPrecisionPopup(PopUpButton& popup, const VLDDisplaySpec& spec) {
    // The list depends on the form: fraction forms offer other precisions than decimal ones. It is
    // therefore filled again at each sync, as the form may have changed since.
    const std::int32_t form = spec.formDisplaySpec();
    fillPopup(popup, VLDDimension::isFractionForm(form)
                         ? VLDDimension::fractionDimensionPrecisionNameStrings()
                         : VLDDimension::decimalDimensionPrecisionNameStrings());
    // The spec stores an index, which means something only together with the form. The two give a
    // code, the code gives the title to select; precisionAction goes the same way in reverse.
    selectTitle(popup, VLDDimension::dimensionPrecisionName(
                           VLDDimension::dimensionPrecisionCode(spec.precisionDisplaySpec(), form))
                           .value_or(""));
}

void VLDGDetailsFormatTab::selectUnitsAndForm(PopUpButton& units, PopUpButton& form,
                                              const VLDDisplaySpec& spec) {
    // A code without a name becomes an empty title, for which selectTitle normally finds no item
    // and leaves the popup alone.
    selectTitle(units, VLDDimension::dimensionUnitsName(spec.unitsDisplaySpec(), true).value_or(""));
    selectTitle(form, VLDDimension::dimensionFormName(spec.formDisplaySpec(), true).value_or(""));
}

void VLDGDetailsFormatTab::syncDisplayDetails() {
    // Fills the controls of the current tab from its spec and redraws the example. It reads the
    // settings and saves nothing for the application, so it can be called whenever the drawer
    // changes.
    VLDDisplayDetails* d = details();
    VLDLayer* layer = activeLayer();
    VLDDisplaySpec* spec = specOfTab(subTab);
    if (!d || !spec)
        return;
    // Remembered in the document's details, from where buildControls takes the tab to open on.
    d->setInspectingSpecIndex(subTab);
    // Comes before the example is reported, since that report formats with the loaded dimensions.
    d->checkLoadDisplayDimensions();
    // Without a layer or units the enabled items stay as they were, and the rest of the tab is
    // still filled.
    const VLDUnits* units = layer ? layer->layerUnits() : nullptr;
    slider->setDoubleValue(spec->fieldWidthDisplaySpec());
    switch (subTab) {
    case kLengthsTab:
        if (units) {
            VLDDimension::enableDimensionUnitsPopup(displayUnits->menu(), *units);
            VLDDimension::enableDimensionFormPopup(displayForm->menu(), *units);
        }
        loadPrecisionPopup(*displayPrecision, *spec);
        selectUnitsAndForm(*displayUnits, *displayForm, *spec);
        displayWidth->setStringValue(fixedDecimalText(spec->fieldWidthDisplaySpec(), 1));
        displayWidth->setDoubleValue(spec->fieldWidthDisplaySpec());
        // The example is shown through the same report call that real lengths use, so it displays
        // the chosen units, form, precision and width in effect.
        d->reportLength(example.get(), spec->exampleValueDisplaySpec(), layer);
        checkTitle(
            submenuTitled(*displayForm, localizedAppString("Area Form")),
            VLDDimension::dimensionAreaFormName(d->dimensionAreaFormDisplayDetails(), true).value_or(""));
        checkTitle(submenuTitled(*displayForm, localizedAppString("Align")),
                   alignTitle(spec->textAlignDisplaySpec()));
        break;
    case kPercentTab:
        loadPrecisionPopup(*percentPrecision, *spec);
        selectTitle(
            *percentBasis,
            VLDPercentFormat::nameWithPercentForm(d->percentFormat().percentForm(), true).value_or(""));
        selectUnitsAndForm(*percentUnits, *percentForm, *spec);
        d->reportRatio(example.get(), spec->exampleValueDisplaySpec(), layer);
        checkTitle(submenuTitled(*percentForm, localizedAppString("Align")),
                   alignTitle(spec->textAlignDisplaySpec()));
        break;
    case kAnglesTab:
        loadPrecisionPopup(*anglePrecision, *spec);
        syncAngleBasisPopup();
        selectUnitsAndForm(*angleUnits, *angleForm, *spec);
        // The example angle is stored in degrees while the report takes radians: 90 becomes about
        // 1.5708. exampleWidthTextAction converts the other way.
        d->reportAngle(example.get(), spec->exampleValueDisplaySpec() * std::numbers::pi / 180, layer);
        checkTitle(submenuTitled(*angleForm, localizedAppString("Align")),
                   alignTitle(spec->textAlignDisplaySpec()));
        break;
    // Only the help tip tab gets here, because specOfTab has already returned null for any index
    // outside the four. It has no Align submenu, so no mark is set.
    default:
        if (units) {
            VLDDimension::enableDimensionUnitsPopup(helpTipUnits->menu(), *units);
            VLDDimension::enableDimensionFormPopup(helpTipForm->menu(), *units);
        }
        loadPrecisionPopup(*helpTipPrecision, *spec);
        selectUnitsAndForm(*helpTipUnits, *helpTipForm, *spec);
        d->reportLength(example.get(), spec->exampleValueDisplaySpec(), layer);
        break;
    }
}

// ---- Saving

void VLDGDetailsFormatTab::updateDisplayDetails() {
    // The common ending of the format changes. The order counts: dimensions are reloaded from the
    // changed specs first, so that the application, the observers and the drawer all work with the
    // new format.
    VLDDisplayDetails* d = details();
    if (!d)
        return;
    d->loadDisplayDimensions();
    VLDAppHooks* app = appHooks();
    // Without application hooks the change still applies to this document; it is just not passed
    // on or recorded.
    if (app)
        app->setVLDDisplayDetails(*d);
    // The drawer is the sender, not this tab, so observers that filter by sender have to name the
    // drawer.
    platform::NotificationCenter::defaultCenter().postNotificationName(kDisplayDetailsChangeNotification,
                                                                       &drawer);
    drawer.reloadTab();
    // Recorded last, from the details as they stand once the notification and the reload are done.
    if (app)
        app->recordAppState(d->propertyListRepresentation(), kDefaultDisplayDetailsStateKey);
}

// ---- Units, forms, precisions and widths

void VLDGDetailsFormatTab::unitsAction(std::int64_t index, const std::string& title) {
    VLDDisplaySpec* spec = specOfTab(index);
    if (!spec)
        return;
    // The title is localized, which is what the flag stands for here and in the name lookups that
    // fill the popups; the two directions have to agree.
    spec->setUnitsDisplaySpec(VLDDimension::dimensionUnitsFromString(title, true));
    updateDisplayDetails();
}

void VLDGDetailsFormatTab::formAction(std::int64_t index, const std::string& title) {
    VLDDisplaySpec* spec = specOfTab(index);
    if (!spec)
        return;
    spec->setFormDisplaySpec(VLDDimension::dimensionFormFromString(title, true));
    updateDisplayDetails();
}

// Stores a precision chosen by title. The limit is the largest index allowed for the tab and is
// itself accepted.
void VLDGDetailsFormatTab::precisionAction(std::int64_t index, const std::string& title, std::int64_t limit) {
    VLDDisplaySpec* spec = specOfTab(index);
    if (!spec)
        return;
    const std::int32_t code = VLDDimension::dimensionPrecisionFromString(title);
    // The same code can stand at a different index under another form, so the spec's current form
    // takes part in the conversion.
    const std::int64_t precision = VLDDimension::dimensionPrecisionIndex(code, spec->formDisplaySpec());
    // A title that names no precision would read as the finest; it changes nothing.
    if (code != 0 && precision <= limit)
        spec->setPrecisionDisplaySpec(precision);
    // Runs for a refused title as well, so the drawer is reloaded either way.
    updateDisplayDetails();
}

void VLDGDetailsFormatTab::widthAction(std::int64_t index, std::string_view entry) {
    VLDDisplaySpec* spec = specOfTab(index);
    if (!spec)
        return;
    // Both ends are excluded here: a typed width equal to the minimum or maximum is ignored, while
    // the slider action clamps and can reach either.
    const double width = numericValueOfFieldText(entry);
    if (width > VLDDisplaySpec::kMinimumFieldWidth && width < VLDDisplaySpec::kMaximumFieldWidth)
        spec->setFieldWidthDisplaySpec(width);
    // Shown at once, saved with the next format change.
    drawer.reloadTab();
}

// This and the similar actions below name their spec outright, so a popup changes its own settings
// even if subTab points elsewhere.
void VLDGDetailsFormatTab::displayUnitsPopupAction(const std::string& title) {
    unitsAction(kLengthsTab, title);
}

void VLDGDetailsFormatTab::displayFormPopupAction(const std::string& title) {
    formAction(kLengthsTab, title);
}

void VLDGDetailsFormatTab::displayPrecisionAction(const std::string& title) {
    precisionAction(kLengthsTab, title, kLengthsPrecisionLimit);
}

void VLDGDetailsFormatTab::displayWidthAction(std::string_view entry) {
    widthAction(kLengthsTab, entry);
}

void VLDGDetailsFormatTab::percentUnitsPopupAction(const std::string& title) {
    unitsAction(kPercentTab, title);
}

void VLDGDetailsFormatTab::percentFormPopupAction(const std::string& title) {
    formAction(kPercentTab, title);
}

void VLDGDetailsFormatTab::percentPrecisionAction(const std::string& title) {
    precisionAction(kPercentTab, title, kPercentPrecisionLimit);
}

// Goes by way of loadPercentBasis, because a change of basis can be undone, unlike units, form and
// precision.
void VLDGDetailsFormatTab::percentBasisPopupAction(const std::string& title) {
    loadPercentBasis(title);
}

void VLDGDetailsFormatTab::angleUnitsPopupAction(const std::string& title) {
    unitsAction(kAnglesTab, title);
}

void VLDGDetailsFormatTab::angleFormPopupAction(const std::string& title) {
    formAction(kAnglesTab, title);
}

void VLDGDetailsFormatTab::anglePrecisionAction(const std::string& title) {
    precisionAction(kAnglesTab, title, kAnglesPrecisionLimit);
}

void VLDGDetailsFormatTab::angleWidthAction(std::string_view entry) {
    widthAction(kAnglesTab, entry);
}

void VLDGDetailsFormatTab::helpTipUnitsPopupAction(const std::string& title) {
    unitsAction(kHelpTipTab, title);
}

void VLDGDetailsFormatTab::helpTipFormPopupAction(const std::string& title) {
    formAction(kHelpTipTab, title);
}

void VLDGDetailsFormatTab::helpTipPrecisionAction(const std::string& title) {
    precisionAction(kHelpTipTab, title, kHelpTipPrecisionLimit);
}

void VLDGDetailsFormatTab::textAlignDisplaySpecAction(const std::string& title) {
    // Help tips have no alignment to choose; on that tab the spec is null and the call ends here.
    VLDDisplaySpec* spec = subTab <= kAnglesTab ? specOfTab(subTab) : nullptr;
    if (!spec)
        return;
    // Choosing the alignment already in force does nothing, and neither does a title that matches
    // no entry.
    for (const AlignName& entry : kAlignNames)
        if (localizedAppString(entry.name) == title && entry.code != spec->textAlignDisplaySpec()) {
            // Shown at once; neither announced nor saved as the default.
            spec->setTextAlignDisplaySpec(entry.code);
            syncDisplayDetails();
            drawer.reloadTab();
        }
}

void VLDGDetailsFormatTab::dimensionAreaFormAction(const std::string& title) {
    VLDDisplayDetails* d = details();
    if (!d)
        return;
    // Held by the details rather than by a spec, so it does not depend on the tab that is showing.
    d->setDimensionAreaFormDisplayDetails(VLDDimension::dimensionAreaFormFromString(title, true));
    updateDisplayDetails();
}

// Takes what was typed into the example field as the new example value, read according to the
// current tab and stored in the form syncDisplayDetails expects.
void VLDGDetailsFormatTab::exampleWidthTextAction(std::string_view entry) {
    VLDDisplayDetails* d = details();
    VLDDisplaySpec* spec = specOfTab(subTab);
    VLDLayer* layer = activeLayer();
    if (!d || !spec)
        return;
    // The value for help tips, whose case below reads nothing from the entry; typing there brings
    // back this example.
    double value = kHelpTipExample;
    switch (subTab) {
    case kLengthsTab: {
        const VLDUnits* units = layer ? layer->layerUnits() : nullptr;
        // Lengths cannot be read without units, so the entry is dropped and nothing is saved.
        if (!layer || !units)
            return;
        // Stored as a native length, which is what reportLength is given at the next sync.
        value = layer->nativeLengthFromDocLength(lengthValueFromEntry(entry, *units));
        break;
    }
    case kPercentTab:
        value = d->percentFormat().ratioWithValue(entry);
        break;
    case kAnglesTab: {
        // Reading an angle needs the layer's scale, since the angle basis may depend on it;
        // without a scale the entry is dropped.
        const VLDScale* scale = layer ? layer->layerScale() : nullptr;
        if (!scale)
            return;
        // The format answers in radians, and the spec keeps degrees: a result of pi / 2 is stored
        // as 90.
        value =
            d->angleFormat().angleWithValue(numericValueOfFieldText(entry), *scale) * 180 / std::numbers::pi;
        break;
    }
    default:
        break;
    }
    // Text that gives no finite number keeps the example; the field shows it again.
    if (std::isfinite(value))
        spec->setExampleValueDisplaySpec(value);
    updateDisplayDetails();
}

void VLDGDetailsFormatTab::exampleWidthSliderAction(double value) {
    VLDDisplaySpec* spec = specOfTab(subTab);
    // The finite test comes first because std::clamp would let a NaN through to the spec.
    if (!spec || !std::isfinite(value))
        return;
    // Values beyond the range are pulled to its ends, so the slider's 0 does not reach the spec
    // when the minimum is larger.
    spec->setFieldWidthDisplaySpec(
        std::clamp(value, VLDDisplaySpec::kMinimumFieldWidth, VLDDisplaySpec::kMaximumFieldWidth));
    updateDisplayDetails();
}

void VLDGDetailsFormatTab::displayDetailsCallHelpAction() {
    openHelpAnchor(std::string(kHelpAnchor));
}

// ---- Undoable bases

void VLDGDetailsFormatTab::registerBasisUndo(void (VLDGDetailsFormatTab::*change)(const std::string&),
                                             const std::string& old, std::string_view name) {
    // Registers the way back for a change of basis. The function passed must load a basis by name
    // and register its own undo, since that is what makes redo work. Without an undo manager the
    // change goes ahead and cannot be undone.
    VLDDocument* drawing = document();
    platform::UndoManager* undo = drawing ? drawing->undoManager() : nullptr;
    if (!undo)
        return;
    // The old name is copied into the action, and the tab is held by a plain pointer, so the tab
    // must still exist when the action runs. The target is the drawer, as for the drawer's own
    // undo actions.
    undo->registerUndo(&drawer, [this, change, old] { (this->*change)(old); });
    undo->setActionName(localizedAppString(name));
}

void VLDGDetailsFormatTab::loadPercentBasis(const std::string& name) {
    VLDDisplayDetails* d = details();
    if (!d)
        return;
    VLDPercentFormat& format = d->percentFormat();
    const std::int32_t form = VLDPercentFormat::percentFormWithName(name, true);
    // An unchanged form ends here, so picking the current item leaves no empty undo step and
    // triggers no save.
    if (form == format.percentForm())
        return;
    // Must precede the change, as the name to return to is read from the format as it still is.
    registerBasisUndo(&VLDGDetailsFormatTab::loadPercentBasis,
                      VLDPercentFormat::nameWithPercentForm(format.percentForm(), true).value_or(""),
                      "Change Percent Form");
    format.changePercentForm(form);
    updateDisplayDetails();
}

void VLDGDetailsFormatTab::loadAngleBasisForm(const std::string& name) {
    VLDDisplayDetails* d = details();
    if (!d)
        return;
    VLDAngleFormat& format = d->angleFormat();
    const std::int32_t form = VLDAngleFormat::angleFormWithName(name, true);
    if (form == format.angleForm())
        return;
    // The old form is kept as a localized name, because the undo calls this function again and the
    // name is looked up with the same flag. Rotation and direction below follow the same pattern.
    registerBasisUndo(&VLDGDetailsFormatTab::loadAngleBasisForm,
                      VLDAngleFormat::nameWithAngleForm(format.angleForm(), true).value_or(""),
                      "Change Angle Form");
    format.setAngleForm(form);
    // Angle changes end here instead of in updateDisplayDetails directly, as the summary item has
    // to be renewed too.
    updateAngleBasis();
}

void VLDGDetailsFormatTab::loadAngleRotation(const std::string& name) {
    VLDDisplayDetails* d = details();
    if (!d)
        return;
    VLDAngleFormat& format = d->angleFormat();
    const std::int32_t rotation = VLDAngleFormat::angleRotationWithName(name, true);
    // The current rotation chosen again changes nothing and leaves no undo step.
    if (rotation == format.angleRotation())
        return;
    registerBasisUndo(&VLDGDetailsFormatTab::loadAngleRotation,
                      VLDAngleFormat::nameWithAngleRotation(format.angleRotation(), true).value_or(""),
                      "Change Angle Rotation");
    format.setAngleRotation(rotation);
    updateAngleBasis();
}

void VLDGDetailsFormatTab::loadAngleDirection(const std::string& name) {
    VLDDisplayDetails* d = details();
    if (!d)
        return;
    VLDAngleFormat& format = d->angleFormat();
    const std::int32_t direction = VLDAngleFormat::angleDirectionWithName(name, true);
    // As with the form and the rotation, only a real change goes on to the undo and the save.
    if (direction == format.angleDirection())
        return;
    registerBasisUndo(&VLDGDetailsFormatTab::loadAngleDirection,
                      VLDAngleFormat::nameWithAngleDirection(format.angleDirection(), true).value_or(""),
                      "Change Angle Direction");
    format.setAngleDirection(direction);
    updateAngleBasis();
}

void VLDGDetailsFormatTab::updateAngleBasis() {
    // The summary is retitled in place: the submenu item that asked for the change is still running.
    VLDDisplayDetails* d = details();
    // A full build happens only when there is no item to retitle or no details to take a summary
    // from.
    if (angleBasis->numberOfItems() == 0 || !d)
        buildAngleBasisPopup();
    else
        angleBasis->itemAtIndex(0)->setTitle(d->angleFormat().angleFormSummary());
    // Choosing from a submenu must not leave the popup on another item; it goes back to the
    // summary before the change is saved and announced.
    angleBasis->selectItemAtIndex(0);
    updateDisplayDetails();
}
