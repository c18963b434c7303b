/*
 * Runs the align, distribute, flip and stacking tools from one table, whose rows hold each tool's
 * command, enabling rule and menu path. Functions that receive a tag find its row through
 * toolWithTag. A click runs the command on the main window's drawing; a drop first selects the
 * graphics under the point when nothing is selected. For display, syncPanel works out the current
 * tab's enables from the inspected view, then has the buttons load them. The drawing views and the
 * libraries reach the same static functions through one hooks object.
 */
#include "panels/VLDArrangePalette.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ArrangeCommands.h"
#include "canvas/commands/FlipCommands.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/commands/PathCommands.h"
#include "canvas/commands/StackingCommands.h"
#include "canvas/pasteboard/CanvasPasteboardHooks.h"
#include "canvas/view/ViewHitTesting.h"
#include "canvas/view/ViewMenuState.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "library/LibraryArrangeHooks.h"
#include "model/VLDGraphic.h"
#include "panels/VLDArrangeToolMatrix.h"
#include "preferences/VLDMenuTags.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Menu.h"

#include <algorithm>
#include <array>

namespace {

// Chooses the test that enables a tool. enabledByCount answers align, distribute, flip and
// reversePath; the last four depend on the painting order and are answered by the view's
// ViewMenuState. A new value needs a case in both arrageToolEnableWithTag overloads, or it falls
// into their defaults.
enum class Enable { align, distribute, flip, reversePath, front, back, forward, backward };

// One row of the table. A menuPath with fewer than four steps is filled up with zeros, and the
// first zero ends the walk in arrageToolNameWithTag.
struct ArrangeTool {
    std::int64_t tag;
    std::string_view identifier;
    void (*perform)(VLDDocumentView&);
    Enable enable;
    // The flip tools' spec of the view's flip commands; -1 for the others.
    std::int32_t flipSpec;
    // The main menu's items from the top down to the one that names the tool.
    std::array<std::int64_t, 4> menuPath;
};

// Turns a member command into a plain function whose address fits ArrangeTool::perform. The
// command object is built on the view for the one call and keeps nothing between clicks.
template <void (ArrangeCommands::*command)()> void arrange(VLDDocumentView& view) {
    (ArrangeCommands(view).*command)();
}
template <void (FlipCommands::*command)()> void flip(VLDDocumentView& view) {
    (FlipCommands(view).*command)();
}
template <void (StackingCommands::*command)()> void stack(VLDDocumentView& view) {
    (StackingCommands(view).*command)();
}
void reversePath(VLDDocumentView& view) {
    PathCommands(view).reversePathMenuAction();
}

constexpr std::int64_t kFormat = kFormatMenuTag;
constexpr std::int64_t kTools = kToolsMenuTag;
constexpr std::int64_t kArrange = kArrangeSubmenuTag;
constexpr std::int64_t kDistribute = kDistributeSubmenuTag;
constexpr std::int64_t kTransform = kTransformSubmenuTag;
constexpr std::int64_t kStacking = kStackingSubmenuTag;

// The identifiers are stored in user tool sets as they stand, misspellings included.
const ArrangeTool kArrangeTools[] = {
    {1000,
     "AlignLeft",
     arrange<&ArrangeCommands::alignLeftEdges>,
     Enable::align,
     -1,
     {kFormat, kArrange, 506002}},
    {1001,
     "AlignHorizontalCenter",
     arrange<&ArrangeCommands::alignHorizontalCenters>,
     Enable::align,
     -1,
     {kFormat, kArrange, 506005}},
    {1002,
     "AlignRight",
     arrange<&ArrangeCommands::alignRightEdges>,
     Enable::align,
     -1,
     {kFormat, kArrange, 506001}},
    {1003,
     "AlignTop",
     arrange<&ArrangeCommands::alignTopEdges>,
     Enable::align,
     -1,
     {kFormat, kArrange, 506003}},
    {1004,
     "AlignVertical",
     arrange<&ArrangeCommands::alignVerticalCenters>,
     Enable::align,
     -1,
     {kFormat, kArrange, 506006}},
    {1005,
     "AlignBottom",
     arrange<&ArrangeCommands::alignBottomEdges>,
     Enable::align,
     -1,
     {kFormat, kArrange, 506004}},
    {1006,
     "DistributLeftEdges",
     arrange<&ArrangeCommands::distributeLeftEdges>,
     Enable::distribute,
     -1,
     {kFormat, kArrange, kDistribute, 506013}},
    {1007,
     "DistributCentersAcross",
     arrange<&ArrangeCommands::distributeCentersAcross>,
     Enable::distribute,
     -1,
     {kFormat, kArrange, kDistribute, 506014}},
    {1008,
     "DistributRightEdges",
     arrange<&ArrangeCommands::distributeRightEdges>,
     Enable::distribute,
     -1,
     {kFormat, kArrange, kDistribute, 506012}},
    {1009,
     "DistributeTops",
     arrange<&ArrangeCommands::distributeTops>,
     Enable::distribute,
     -1,
     {kFormat, kArrange, kDistribute, 506016}},
    {1010,
     "DistributeCentersDown",
     arrange<&ArrangeCommands::distributeCentersDown>,
     Enable::distribute,
     -1,
     {kFormat, kArrange, kDistribute, 506015}},
    {1011,
     "DistributeBottoms",
     arrange<&ArrangeCommands::distributeBottoms>,
     Enable::distribute,
     -1,
     {kFormat, kArrange, kDistribute, 506017}},
    {1012,
     "FlipHorizontal",
     flip<&FlipCommands::flipHorizontalMenuAction>,
     Enable::flip,
     0,
     {kTools, kTransform, 611002}},
    {1013,
     "FlipVertical",
     flip<&FlipCommands::flipVerticalMenuAction>,
     Enable::flip,
     1,
     {kTools, kTransform, 611003}},
    {1014,
     "FlipMirror",
     flip<&FlipCommands::flipMirrorMenuAction>,
     Enable::flip,
     4,
     {kTools, kTransform, 611006}},
    {1015,
     "Flip90Clockwise",
     flip<&FlipCommands::flipPlus90MenuAction>,
     Enable::flip,
     2,
     {kTools, kTransform, 611004}},
    {1016,
     "Flip90CounterClockwise",
     flip<&FlipCommands::flipMinus90MenuAction>,
     Enable::flip,
     3,
     {kTools, kTransform, 611005}},
    {1017, "FlipReversePath", reversePath, Enable::reversePath, -1, {kTools, kTransform, 611009}},
    {1018,
     "SendFront",
     stack<&StackingCommands::sendToFront>,
     Enable::front,
     -1,
     {kTools, kStacking, 613001}},
    {1019, "SendBack", stack<&StackingCommands::sendToBack>, Enable::back, -1, {kTools, kStacking, 613002}},
    {1020,
     "SendForward",
     stack<&StackingCommands::sendForward>,
     Enable::forward,
     -1,
     {kTools, kStacking, 613003}},
    {1021,
     "SendBackward",
     stack<&StackingCommands::sendBackward>,
     Enable::backward,
     -1,
     {kTools, kStacking, 613004}},
};
// This checks the number of rows but not their order. Since toolWithTag finds a row by position,
// the rows must also follow their tags without a gap: the row at index 6 has to carry
// kFirstToolTag + 6. A row inserted in the middle would shift the tools after it to other tags.
static_assert(std::size(kArrangeTools) == VLDArrangePaletteState::kToolCount);

// The tools of each tab. toolTagsOfTab returns spans over these arrays, so they must keep static
// storage.
constexpr std::int64_t kAlignTags[] = {1000, 1001, 1002, 1003, 1004, 1005};
constexpr std::int64_t kDistributeTags[] = {1006, 1007, 1008, 1009, 1010, 1011};
constexpr std::int64_t kFlipTags[] = {1012, 1013, 1014, 1015, 1016, 1017};
constexpr std::int64_t kSendTags[] = {1018, 1019, 1020, 1021};

// Gives null for a tag outside the table; the range test has to come before the subtraction is
// used as an index. The row returned lives as long as the program, so callers may hold the
// pointer.
const ArrangeTool* toolWithTag(std::int64_t tag) {
    if (tag < VLDArrangePalette::kFirstToolTag || tag > VLDArrangePalette::kLastToolTag)
        return nullptr;
    return &kArrangeTools[tag - VLDArrangePalette::kFirstToolTag];
}

// Whether the reverse tool is offered for a selection: one accepting graphic is enough. The first
// graphic is asked before the rest, and a selection larger than kReversePathAskLimit gets yes
// without the others being asked, which bounds the work. A yes therefore does not prove that some
// path will accept the command.
bool reversePathEnabled(const VLDGraphicPanel::Graphics& graphics) {
    if (graphics.empty())
        return false;
    if (graphics.front()->acceptsReversePath() || graphics.size() > VLDArrangePalette::kReversePathAskLimit)
        return true;
    return std::any_of(graphics.begin(), graphics.end(),
                       [](const platform::Ref<VLDGraphic>& g) { return g->acceptsReversePath(); });
}

// The rules of the tools that look at the selection itself; nothing for the stacking tools.
std::optional<bool> enabledByCount(const ArrangeTool& tool, const VLDDocumentView& view,
                                   const VLDGraphicPanel::Graphics& selected) {
    // Aligning needs two graphics and distributing three: with two selected, the align tools are
    // on and the distribute tools off. An empty optional means "not decided here" and must not be
    // read as disabled, since callers then go on to the stacking tests.
    switch (tool.enable) {
    case Enable::align:
        return selected.size() > 1;
    case Enable::distribute:
        return selected.size() > 2;
    case Enable::flip:
        return MenuValidation::allGraphicsAcceptFlipSpec(view, tool.flipSpec);
    case Enable::reversePath:
        return reversePathEnabled(selected);
    default:
        return std::nullopt;
    }
}

// The palette's tools as the drawing views and the libraries reach them.
class ArrangeToolHooks final : public CanvasArrangeTools, public LibraryArrangeHooks {
public:
    void arrageToolActionWithTag(std::int64_t tag, VLDDocumentView& view) override {
        VLDArrangePalette::arrageToolActionWithTag(tag, view);
    }
    std::optional<std::int64_t> arrangeToolTagWithData(const std::vector<std::uint8_t>& data) const override {
        const std::optional<VLDArrangeToolMatrix::ArrangeTool> tool =
            VLDArrangeToolMatrix::arrangeToolWithData(data);
        return tool ? std::optional<std::int64_t>(tool->tag) : std::nullopt;
    }
    bool canDropArrangeToolWithTag(std::int64_t tag, const VLDDocumentView& view,
                                   platform::Point point) const override {
        return VLDArrangePalette::canDropArrageToolWithTag(tag, view, point);
    }
    void dropArrageToolActionWithTag(std::int64_t tag, VLDDocumentView& view,
                                     platform::Point point) override {
        VLDArrangePalette::dropArrageToolActionWithTag(tag, view, point);
    }
    // Gives no name both for an unknown tag and for a known tool whose menu item can't be found,
    // so a caller never receives an empty string.
    std::optional<std::string> arrageToolNameWithTag(std::int64_t tag) const override {
        if (!VLDArrangePalette::identifierActionToolWithButtonTag(tag))
            return std::nullopt;
        std::string name = VLDArrangePalette::arrageToolNameWithTag(tag);
        return name.empty() ? std::nullopt : std::optional<std::string>(std::move(name));
    }
    bool arrageToolEnableWithTagInFrontDrawing(std::int64_t tag) const override {
        VLDDocumentView* view = VLDArrangePalette::targetDocumentView();
        return view && VLDArrangePalette::arrageToolEnableWithTag(tag, *view);
    }
};

} // namespace

// The hooks object is static because its address is handed out and must stay valid after this
// function returns. Calling again passes the same object.
void VLDArrangePalette::installArrangeToolHooks() {
    static ArrangeToolHooks hooks;
    installCanvasArrangeTools(&hooks);
    installLibraryArrangeHooks(&hooks);
}

// The lookup comes first because it keeps an unknown tag from indexing the array; such a tag reads
// as disabled.
bool VLDArrangePaletteState::enabledWithTag(std::int64_t tag) const {
    return toolWithTag(tag) && enabled[static_cast<std::size_t>(tag - VLDArrangePalette::kFirstToolTag)];
}

VLDArrangePalette& VLDArrangePalette::sharedPanelController() {
    return sharedPanelInstance<VLDArrangePalette>();
}

bool VLDArrangePalette::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

VLDArrangePalette::VLDArrangePalette() {
    for (std::uint64_t tab = 0; tab < kTabCount; ++tab)
        toolButtons[tab] = platform::make<VLDArrangeToolMatrix>(this, toolTagsOfTab(tab));
}

// The matrices are reference counted and can outlive the palette when someone else holds them, so
// their pointer back to it is cleared here.
VLDArrangePalette::~VLDArrangePalette() {
    for (const platform::Ref<VLDArrangeToolMatrix>& buttons : toolButtons)
        buttons->setHostArrangePalette(nullptr);
}

VLDArrangeToolMatrix* VLDArrangePalette::toolButtonsOfTab(std::uint64_t tab) const {
    return tab < kTabCount ? toolButtons[tab].get() : nullptr;
}

std::string VLDArrangePalette::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::int64_t VLDArrangePalette::panelMenuItemTag() const {
    return kArrangePaletteItemTag;
}
std::int64_t VLDArrangePalette::panelMenuTopTag() const {
    return kFormatMenuTag;
}
std::int64_t VLDArrangePalette::panelMenuSubmenuTag() const {
    return kArrangeSubmenuTag;
}

std::span<const std::int64_t> VLDArrangePalette::toolTagsOfTab(std::uint64_t tab) {
    switch (tab) {
    case kAlignTab:
        return kAlignTags;
    case kDistributeTab:
        return kDistributeTags;
    case kFlipTab:
        return kFlipTags;
    case kPaintingOrderTab:
        return kSendTags;
    default:
        return {};
    }
}

std::optional<std::string_view> VLDArrangePalette::identifierActionToolWithButtonTag(std::int64_t tag) {
    const ArrangeTool* tool = toolWithTag(tag);
    return tool ? std::optional<std::string_view>(tool->identifier) : std::nullopt;
}

// Takes the tool's name from the main menu, so the name matches the title the menu shows. For tag
// 1006 the walk goes from the format menu to the arrange submenu, the distribute submenu and then
// item 506013, whose title is returned. Without a menu bar, or when a step is missing, the name is
// empty.
std::string VLDArrangePalette::arrageToolNameWithTag(std::int64_t tag) {
    const ArrangeTool* tool = toolWithTag(tag);
    const platform::Ref<platform::Menu>& bar = platform::Menu::mainMenu();
    if (!tool || !bar)
        return {};
    const platform::Menu* menu = bar.get();
    const platform::MenuItem* item = nullptr;
    for (const std::int64_t step : tool->menuPath) {
        if (step == 0)
            break;
        // An item without a submenu leaves menu null. That is expected after the last step; if
        // steps remain, the lookup gives no item and the name stays empty.
        item = menu ? menu->itemWithTag(step) : nullptr;
        if (!item)
            return {};
        menu = item->submenu().get();
    }
    return item ? item->title() : std::string();
}

// Runs the command without consulting the enabling rule; a caller for whom that matters asks
// arrageToolEnableWithTag first. An unknown tag does nothing.
void VLDArrangePalette::arrageToolActionWithTag(std::int64_t tag, VLDDocumentView& view) {
    if (const ArrangeTool* tool = toolWithTag(tag))
        tool->perform(view);
}

// Answers for the view's current selection. The rules that need no stacking information are tried
// first, so the menu state is prepared just for the stacking tools.
bool VLDArrangePalette::arrageToolEnableWithTag(std::int64_t tag, VLDDocumentView& view) {
    const ArrangeTool* tool = toolWithTag(tag);
    const Graphics& selected = view.selectedGraphics();
    if (!tool || selected.empty())
        return false;
    if (const std::optional<bool> counted = enabledByCount(*tool, view, selected))
        return *counted;
    ViewMenuState& menus = view.menuState();
    // This readies the menu state for the canSend questions below and so must come before them. It
    // needs a view that can be changed, which is why this overload doesn't take a const one.
    menus.prepareBezierCheck();
    switch (tool->enable) {
    case Enable::front:
        return menus.canSendToFront();
    case Enable::back:
        return menus.canSendToBack();
    case Enable::forward:
        return menus.canSendForward();
    // Only backward arrives here, as enabledByCount has already answered the other values without
    // a case.
    default:
        return menus.canSendBackward();
    }
}

// Answers for graphics that need not be selected, such as those under a dragged tool. Align,
// distribute and reverse path fall to the default and are refused, however many graphics are
// passed.
bool VLDArrangePalette::arrageToolEnableWithTag(std::int64_t tag, const VLDDocumentView& view,
                                                const Graphics& graphics) {
    const ArrangeTool* tool = toolWithTag(tag);
    if (!tool || graphics.empty())
        return false;
    const ViewMenuState& menus = view.menuState();
    switch (tool->enable) {
    case Enable::flip:
        // One graphic that accepts the flip is enough here, whereas enabledByCount puts the
        // question for a selection to MenuValidation.
        return std::any_of(graphics.begin(), graphics.end(), [tool](const platform::Ref<VLDGraphic>& g) {
            return g->acceptsFlipWithFlipSpec(tool->flipSpec);
        });
    case Enable::front:
        return menus.canSendToFrontWithGraphics(graphics);
    case Enable::back:
        return menus.canSendToBackWithGraphics(graphics);
    case Enable::forward:
        return menus.canSendForwardWithGraphics(graphics);
    case Enable::backward:
        return menus.canSendBackwardWithGraphics(graphics);
    default:
        return false;
    }
}

// An existing selection is what the tool acts on, wherever the point lies. With none, the graphics
// under the point are selected first, because the commands are given just the view and no
// graphics. They stay selected afterwards. A drop on an empty spot does nothing.
void VLDArrangePalette::dropArrageToolActionWithTag(std::int64_t tag, VLDDocumentView& view,
                                                    platform::Point point) {
    if (!toolWithTag(tag))
        return;
    if (view.selectedGraphics().empty()) {
        const Graphics under = view.hitTesting().graphicsUnderPoint(point);
        if (under.empty())
            return;
        view.selectGraphics(under);
    }
    arrageToolActionWithTag(tag, view);
}

// Makes the same choice between selection and point as dropArrageToolActionWithTag, and the two
// must stay in step, or the feedback during a drag would differ from what the drop acts on.
bool VLDArrangePalette::canDropArrageToolWithTag(std::int64_t tag, const VLDDocumentView& view,
                                                 platform::Point point) {
    const ArrangeTool* tool = toolWithTag(tag);
    const Graphics& selected = view.selectedGraphics();
    // An unknown tag also takes this branch; the overload called here refuses it.
    if (!tool || selected.empty())
        return arrageToolEnableWithTag(tag, view, view.hitTesting().graphicsUnderPoint(point));
    if (const std::optional<bool> counted = enabledByCount(*tool, view, selected))
        return *counted;
    // The stacking tests on the spot: the menus' answers are made ready only when the selection settles.
    return arrageToolEnableWithTag(tag, view, selected);
}

// Unlike tabViewDidSelectTabViewItem, this neither records the panel states nor queues a refresh.
// An index past the last tab falls back to the align tab.
void VLDArrangePalette::setPanelTabSelection(std::uint64_t index) {
    if (index >= kTabCount) {
        tabIndex = kAlignTab;
        return;
    }
    tabIndex = index;
    if (window())
        window()->controlsDidChange();
}

void VLDArrangePalette::tabViewDidSelectTabViewItem(std::uint64_t index) {
    if (index < kTabCount && index != tabIndex) {
        tabIndex = index;
        // The chosen tab is kept for the next launch with the panel states.
        VLDToolPalettes::recordPanelStates();
    }
    // The refresh is queued even when the tab stays the same. A new tab needs it, because
    // loadPanelState fills in the enables of the current tab and leaves the others off.
    queueSyncPanel();
}

// Null when no document has the main window or when its graphic view is of another class; callers
// have to test for it.
VLDDocumentView* VLDArrangePalette::targetDocumentView() {
    VLDDocument* document = mainWindowDocument();
    return document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
}

void VLDArrangePalette::arrageToolMatrixAction(std::int64_t tag) {
    if (VLDDocumentView* view = targetDocumentView())
        arrageToolActionWithTag(tag, *view);
    // A restacking moves no graphic: the painting order shown follows the command itself.
    queueSyncPanel();
}

// The view whose selection the palette displays: the one being inspected when it is a document
// view, otherwise the one a click would act on.
VLDDocumentView* VLDArrangePalette::inspectedView() const {
    if (auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView()))
        return view;
    return targetDocumentView();
}

void VLDArrangePalette::windowDidLoad() {
    VLDGraphicPanel::windowDidLoad();
    // The tool tips are set once, when the window loads. A tool whose menu item isn't found keeps
    // the tool tip it had.
    for (const platform::Ref<VLDArrangeToolMatrix>& buttons : toolButtons)
        for (std::int64_t column = 0; column < buttons->numberOfColumns(); ++column)
            if (std::string name = arrageToolNameWithTag(buttons->tagAtColumn(column)); !name.empty())
                buttons->cellAtRow(0, column)->setToolTip(std::move(name));
    if (window())
        window()->controlsDidChange();
}

// While the window is hidden nothing is worked out, so the state keeps its last values. When it
// shows, the state is filled before the buttons load their enables, and the window hears of the
// change last.
void VLDArrangePalette::syncPanel() {
    if (!windowShows())
        return;
    loadPanelState();
    for (const platform::Ref<VLDArrangeToolMatrix>& buttons : toolButtons)
        buttons->loadEnables();
    if (window())
        window()->controlsDidChange();
}

// Starts from everything disabled and a dash for the painting order, then fills in the current tab
// alone. The early exits rely on this reset: whatever they skip stays disabled.
void VLDArrangePalette::loadPanelState() {
    state.enabled.fill(false);
    state.paintingOrder = "---";
    VLDDocumentView* view = inspectedView();
    // Without a view the selection is empty. A selection that isn't empty therefore proves that
    // view is not null, and the flip and painting order cases depend on this before they
    // dereference it.
    const Graphics selected = view ? view->selectedGraphics() : Graphics();
    const auto set = [this](std::int64_t tag, bool on) {
        state.enabled[static_cast<std::size_t>(tag - kFirstToolTag)] = on;
    };
    switch (tabIndex) {
    case kAlignTab:
        for (const std::int64_t tag : kAlignTags)
            set(tag, selected.size() > 1);
        break;
    case kDistributeTab:
        for (const std::int64_t tag : kDistributeTags)
            set(tag, selected.size() > 2);
        break;
    case kFlipTab:
        // The test for an empty selection must stay in front of the call, since it is what keeps a
        // null view from being dereferenced.
        for (const std::int64_t tag : kFlipTags)
            set(tag, !selected.empty() && arrageToolEnableWithTag(tag, *view));
        break;
    case kPaintingOrderTab:
        if (selected.empty())
            break;
        view->menuState().prepareBezierCheck();
        // With several graphics selected, the number shown is that of the first one in the
        // selection.
        state.paintingOrder = std::to_string(selected.front()->graphicLayerIndex());
        for (const std::int64_t tag : kSendTags)
            set(tag, arrageToolEnableWithTag(tag, *view));
        break;
    default:
        break;
    }
}
