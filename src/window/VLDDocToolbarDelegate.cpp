/*
 * Builds the document window's toolbar items on request from static tables. An identifier is
 * looked up to a builder name, the name to a table and row, and the row is turned into an item; a
 * pop-down menu fetches its entries by the same route. The tables, lookup maps and identifier
 * lists are shared by all delegates, while each delegate holds the controller, document and view
 * to wire its items to. After cleanControllerTriad() the lookups still work, but items are built
 * without those three. Identifiers tie the parts together, so their spelling must agree in tables,
 * menu entries and lists.
 */
#include "window/VLDDocToolbarDelegate.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/MenuValidation.h"
#include "foundation/VLDLocalization.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDPickerToolbarItems.h"
#include "window/VLDSpellingHandler.h"
#include "window/VLDToolToolbarMenuItem.h"
#include "window/VLDToolbarHooks.h"
#include "window/VLDToolbarItem.h"
#include "window/VLDToolbarMenuItem.h"
#include "window/VLDWindowToolbar.h"

#include "platform/Menu.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

using platform::Ref;

namespace {

using Aim = VLDToolbarTarget;

// A plain item: a button sending one action.
struct PlainToolbarSpec {
    // Key of builderPlaces() and the name buildItem() is called with. It has to be unique over all
    // the tables: emplace keeps the first row it meets, so a later row with the same name could
    // not be reached.
    const char* builder;
    // Key of buildersByIdentifier() and the identifier the finished item carries. It is matched
    // character by character: the Cut item is CitToolbarItemIdentifier here, in the Cut Copy menu
    // and in the allowed list, so a change of spelling has to be made in all three. A menu entry
    // that matches no row is left out of its menu without any message.
    const char* identifier;
    // The untranslated word. It is both the text given to toolbarLabel() and the key into
    // longerPaletteLabels(), so rewording a label here without changing that map loses the longer
    // palette label.
    const char* label;
    // Translated as one string, line breaks included, so the lookup text for the Crop tip contains
    // the break after its first line.
    const char* toolTip;
    // Handed to the item as it stands. Rows may share an image: VLDConnectorTool serves both the
    // connector tool and the button that opens the connectors palette.
    const char* image;
    // Handed over unchanged, so a trailing colon belongs to the name: delete: has one and
    // trapKnifeToolbarItem has none. For items aimed at the view, the router is asked about
    // exactly this string, and plainToolbarItem() compares it with spellingDocumentAction: to
    // recognise the spelling button.
    const char* action;
    // Decides the wiring in plainToolbarItem(). Rows aimed at the view, the toolbar or the
    // controller can get closures there; for the rest the target is only recorded on the item.
    Aim target;
    // The menu code by which the drawing view's validation knows the command; 0 means there is
    // none. Rows aimed elsewhere than the view carry 0. Among the view's rows only Outline does,
    // which sends its validation to the router instead.
    std::int64_t tag;
    // The paragraph items put a pilcrow and a blank before their localised word.
    bool paragraph;
};

// One row for each single-action button. A new row is picked up by builders() and both lookup maps
// without further code, but it joins the allowed, default or selectable identifiers only when it
// is added to those lists as well. The order of rows sets the order of builders() and the row
// numbers in builderPlaces(); the identifier lists have an order of their own.
const PlainToolbarSpec kPlainToolbarItems[] = {
    {"rtnVLDCustomizeToolbarItem", "VLDCustomizeToolbarItemIdentifier", "Customize",
     "Personalize main toolbar", "VLDCustomizeButton", "runCustomizationPalette:", Aim::toolbar, 0, false},
    {"rtnSpellCheckToolbarItem", "VLDSpellCheckToolbarItemIdentifier", "Spell Check", "Spell Check Document",
     "VLDSpellCheckButton", "spellingDocumentAction:", Aim::controller, 0, false},
    {"rtnOutlineToolbarItem", "OutlineToolbarIdentifier", "Outline", "Toggle Outline Mode",
     "VLDOutlineButton", "outlineDrawingAction:", Aim::view, 0, false},
    {"rtnUndoToolbarItem", "UndoToolbarIdentifier", "Undo", "Undo last action.", "VLDUndoButton",
     "callUndo:", Aim::view, 301000, false},
    {"rtnRedoToolbarItem", "RedoToolbarIdentifier", "Redo", "Redo last action.", "VLDRedoButton",
     "callRedo:", Aim::view, 302000, false},
    {"rtnCutToolbarItem", "CitToolbarItemIdentifier", "Cut", "Delete and copy to pasteboard", "VLDCutButton",
     "cut:", Aim::view, 7304000, false},
    {"rtnCopeeToolbarItem", "CopyToolbarItemIdentifier", "Copy", "Copy to pasteboard", "VLDCopyButton",
     "copy:", Aim::view, 7305000, false},
    {"rtnPasteToolbarItem", "PasteToolbarItemIdentifier", "Paste", "Paste from pasteboard to drawing",
     "VLDPasteButton", "paste:", Aim::view, 306000, false},
    {"rtnDeleteToolbarItem", "DeleteToolbarItemIdentifier", "Delete", "Remove from drawing",
     "VLDDeleteButton", "delete:", Aim::view, 7307000, false},
    {"rtnArrowToolToolbarItem", "VLDArrowToolToolbarItemIdentifier", "Selection", "Normal arrow tool.",
     "VLDArrow", "trapArrowToolToolbarItem", Aim::tools, 0, false},
    {"rtnTopPickToolbarItem", "VLDTopPickToolbarItemIdentifier", "Front Select", "Select, frontmost first",
     "VLDTopPickButton", "topPickAction:", Aim::selection, 0, false},
    {"rtnBottomPickToolbarItem", "VLDBottomPickToolbarItemIdentifier", "Back Select",
     "Select, backmost first", "VLDBottomPickButton", "bottomPickAction:", Aim::selection, 0, false},
    {"rtnFreeLassoIncludeToolbarItem", "VLDFreeLassoIncludeToolbarItemIdentifier", "Inclusive Lasso",
     "Free form inclusive lasso", "VLDFreeLassoIncludeButton", "freeIncludeLassoAction:", Aim::selection, 0,
     false},
    {"rtnFreeLassoTouchToolbarItem", "VLDFreeLassoTouchToolbarItemIdentifier", "Touch Lasso",
     "Free form lasso, just touch to select", "VLDFreeLassoTouchButton",
     "freeTouchLassoAction:", Aim::selection, 0, false},
    {"rtnRectLassoIncludeToolbarItem", "VLDRectLassoIncludeToolbarItemIdentifier", "Inclusive Select",
     "Full include, drag select", "VLDRectLassoIncludeButton", "rectIncludeLassoAction:", Aim::selection, 0,
     false},
    {"rtnRectLassoTouchToolbarItem", "VLDRectLassoTouchToolbarItemIdentifier", "Touch Select",
     "Just touch, drag select", "VLDRectLassoTouchButton", "rectTouchLassoAction:", Aim::selection, 0, false},
    {"rtnZoom100ToolbarItem", "VLDZoom100ToolbarItemIdentifier", "Zoom 100%",
     "Use zoom to standard size (72 points per inch).", "VLDZm100", "zoom100Action:", Aim::zoom, 0, false},
    {"rtnZoomDocToolbarItem", "VLDZoomDocToolbarItemIdentifier", "Zoom Document",
     "Zoom full document to fit in the dispaly window.", "VLDZmDoc", "zoomDocAction:", Aim::zoom, 0, false},
    {"rtnZoomCalibrateToolbarItem", "VLDZoomCalibrateToolbarItemIdentifier", "Zoom Calibrate",
     "Zoom to calibrated.", "VLDZmCal", "zoomCalibrateAction:", Aim::zoom, 0, false},
    {"rtnZoomDragToolbarItem", "VLDZoomDragToolbarItemIdentifier", "Zoom Drag",
     "Use for interactive zoom with mouse.", "VLDZmDrag", "zoomDragAction:", Aim::zoom, 0, false},
    {"rtnZoomInteractiveToolbarItem", "VLDZoomInteractiveToolbarItemIdentifier", "Zoom Interactive",
     "Use for interactive zoom with mouse.", "VLDZmInteractive", "zoomInteractiveAction:", Aim::zoom, 0,
     false},
    {"rtnZoomSelectionToolbarItem", "VLDZoomSelectionToolbarItemIdentifier", "Zoom Selection",
     "Zoom to fill drawing window with selected graphics.", "VLDZmSel", "zoomSelAction:", Aim::zoom, 0,
     false},
    {"rtnZoomOutToolbarItem", "VLDZoomOutToolbarItemIdentifier", "Zoom Out",
     "Decrease zoom - or use --o-- on keyboard.", "VLDZmOut", "zoomOutAction:", Aim::zoom, 0, false},
    {"rtnZoomInToolbarItem", "VLDZoomInToolbarItemIdentifier", "Zoom In",
     "Increase zoom - or use --i-- on keyboard.", "VLDZmIn", "zoomInAction:", Aim::zoom, 0, false},
    {"rtnRotateToolbarItem", "VLDRotateToolbarItemIdentifier", "Rotate",
     "Click down at pivot, drag over graphic, lift and rotate.", "VLDRotateTool", "trapRotateToolbarItem",
     Aim::tools, 0, false},
    {"rtnInsertToolbarItem", "VLDInsertToolbarItemIdentifier", "Insert",
     "Insert a vertex point, click and drag line over graphic path.", "VLDInsertButton",
     "trapInsertToolbarItem", Aim::tools, 0, false},
    {"rtnKnifeToolbarItem", "VLDKnifeToolbarItemIdentifier", "Knife",
     "Cut graphic (or remove vertex), click and drag line over graphic path.", "VLDKnifeTool",
     "trapKnifeToolbarItem", Aim::tools, 0, false},
    {"rtnHandToolbarItem", "VLHandToolbarItemIdentifier", "Move", "Move graphics, will not select or edit.",
     "VLDHandTool", "trapHandToolbarItem", Aim::tools, 0, false},
    {"rtnNodeEditToolbarItem", "VLNodeEditToolbarItemIdentifier", "Nodes",
     "Node Edit Tool, select and edit individual Bezier nodes (or vertices).", "VLDNodeArrow",
     "trapNodeEditToolbarItem", Aim::tools, 0, false},
    {"rtnBrushToolbarItem", "VLBrushToolbarItemIdentifier", "Brush", "Brush Path, free hand smooth path",
     "VLDBrushForTabletPanel", "trapBrushToolbarItem", Aim::tools, 0, false},
    {"rtnPencilToolbarItem", "VLPencilToolbarItemIdentifier", "Pencil", "Pencil Path, free hand path",
     "VLDPencilTool", "trapPencilToolbarItem", Aim::tools, 0, false},
    {"rtnTextToolbarItem", "VLDTextToolbarItemIdentifier", "Text", "Draw text graphic.", "VLDTextTool",
     "trapTextToolbarItem", Aim::tools, 0, false},
    {"rtnDiamondToolbarItem", "DiamondToolbarItemIdentifier", "Diamond", "Draw diamond shape grpahic.",
     "VLDDiamond", "trapDiamondToolbarItem", Aim::chart, 0, false},
    {"rtnChamferRectToolbarItem", "ChmRectToolbarItemIdentifier", "ChmRect",
     "Draw a rectange with chamfered corners.", "VLDRadiusRect", "trapChampherRectToolbarItem", Aim::chart, 0,
     false},
    {"rtnRndRectToolbarItem", "RndRectToolbarItemIdentifier", "RndRect",
     "Draw a rectange with rounded corners.", "VLDRoundedRect", "trapRndRectToolbarItem", Aim::chart, 0,
     false},
    {"rtnSpiralToolbarItem", "SpiralToolbarItemIdentifier", "Spiral",
     "Draw a spiral, shift for counter clockwise.", "VLDSpiralTool", "trapSpiralToolbarItem", Aim::tools, 0,
     false},
    {"rtnCrossStarToolbarItem", "CrossStarToolbarItemIdentifier", "Cross Star",
     "Draw a crossing line star, type a number to set points.", "VLDCrossStarTool",
     "trapCrossStarToolbarItem", Aim::stellate, 0, false},
    {"rtnStarToolbarItem", "StarToolbarItemIdentifier", "Star", "Draw a  star, type a number to set points.",
     "VLDStarTool", "trapStarToolbarItem", Aim::tools, 0, false},
    {"rtnConnectorToolToolbarItem", "ConnectorToolToolbarItemIdentifier", "Connector",
     "Draw a connector, a line that will attach to other graphics.", "VLDConnectorTool",
     "trapConnectorToolToolbarItem", Aim::tech, 0, false},
    {"rtnContinuousBezierToolbarItem", "ContinousBezierToolbarItemIdentifier", "Curve",
     "Draw a Smooth curve with Bezier controls.", "VLDContinousBezierTool", "trapContinuousBezierToolbarItem",
     Aim::tools, 0, false},
    {"rtnBezierToolbarItem", "BezierToolbarItemIdentifier", "Free Bezier",
     "Draw a curve with no constraints on Bezier controls.", "VLDBezierTool", "trapBezierToolbarItem",
     Aim::tools, 0, false},
    {"rtnPathToolbarItem", "PathToolbarItemIdentifier", "Path", "Draw a sequence of straight ines.",
     "VLDPathTool", "trapPathToolbarItem", Aim::tools, 0, false},
    {"rtnLineToolbarItem", "LineToolbarItemIdentifier", "Line", "Draw a simple straight line.", "VLDLineTool",
     "trapLineToolbarItem", Aim::tools, 0, false},
    {"rtnPieToolbarItem", "PieToolbarItemIdentifier", "Pie", "Draw a pie shape - closed arc.", "VLDPieTool",
     "trapPieToolbarItem", Aim::tools, 0, false},
    {"rtnCornerToolbarItem", "CornerToolbarItemIdentifier", "Corner", "Draw a corner shape - closed arc.",
     "VLDCorner", "trapCornerToolbarItem", Aim::tools, 0, false},
    {"rtnArcToolbarItem", "ArcToolbarItemIdentifier", "Arc",
     "Draw an arc of a circle, shift key for counter clockwise.", "VLDArcTool", "trapArcToolbarItem",
     Aim::tools, 0, false},
    {"rtnOvalToolbarItem", "OvalToolbarItemIdentifier", "Oval", "Draw an oval.", "VLDOvalTool",
     "trapOvalToolbarItem", Aim::tools, 0, false},
    {"rtnCircleToolbarItem", "CircleToolbarItemIdentifier", "Circle", "Draw a circle.", "VLDCircleTool",
     "trapCircleToolbarItem", Aim::tools, 0, false},
    {"rtnPolygonToolbarItem", "PolygonToolbarItemIdentifier", "Polygon", "Draw a polygon.", "VLDPolygonTool",
     "trapPolygonToolbarItem", Aim::tools, 0, false},
    {"rtnEquilateralPolygonToolbarItem", "EquilateralPolygonToolItemIdentifier", "E-Poly",
     "Draw a polygon with equal sides, type a number to change number of sides", "VLDEquilateralPolygonTool",
     "trapEquilateralPolygonToolbarItem", Aim::tools, 0, false},
    {"rtnSquareToolbarItem", "SquareToolbarItemIdentifier", "Square", "Draw a square", "VLDSquareTool",
     "trapSquareToolbarItem", Aim::tools, 0, false},
    {"rtnRectangleToolbarItem", "RectangleToolbarItemIdentifier", "Rectangle", "Draw a rectangle",
     "VLDRectangleTool", "trapRectangleToolbarItem", Aim::tools, 0, false},
    {"rtnRotatedRectangleToolbarItem", "RotatedRectangleToolbarItemIdentifier", "Rotated Rect",
     "Draw a rotated rectangle", "VLDRotatedRect", "trapRotatedRectangleToolbarItem", Aim::tools, 0, false},
    {"rtnRotatedOvalToolbarItem", "RotatedOvalToolbarItemIdentifier", "Rotated Oval", "Draw a rotated oval",
     "VLDRotatedOval", "trapRotatedOvalToolbarItem", Aim::tools, 0, false},
    {"rtnRoundTextBubbleToolbarItem", "VLDRoundTextBubbleToolbarItemIdentifier", "Call Out",
     "Call Out Text Bubble.", "VLDRndTxtBubble", "trapRoundTextBubbleToolToolbarItem", Aim::tech, 0, false},
    {"rtnOvalTextBubbleToolbarItem", "VLDOvalTextBubbleToolbarItemIdentifier", "Talk", "Talk Text Bubble.",
     "VLDOvalTxtBubble", "trapOvalTextBubbleToolToolbarItem", Aim::tech, 0, false},
    {"rtnCloudTextBubbleToolbarItem", "VLDCloudTextBubbleToolbarItemIdentifier", "Thought",
     "Thought Text Bubble.", "VLDCloudTxtBubble", "trapCloudTextBubbleToolToolbarItem", Aim::tech, 0, false},
    {"rtnShoutTextBubbleToolbarItem", "VLDShoutTextBubbleToolbarItemIdentifier", "Loud", "Shout Text Bubble.",
     "VLDShoutTxtBubble", "trapShoutTextBubbleToolToolbarItem", Aim::tech, 0, false},
    {"rtnCogToolbarItem", "CogToolbarItemIdentifier", "Cog", "Cog shape.", "VLDCogTechButton",
     "trapCogToolbarItem", Aim::tech, 0, false},
    {"rtnKeyToolbarItem", "KeyToolbarItemIdentifier", "Key", "Key shape.", "VLDKeyTechButton",
     "trapKeyToolbarItem", Aim::tech, 0, false},
    {"rtnFlatCircleToolbarItem", "FlatCircleToolbarItemIdentifier", "Flat Circle", "Flat Circle",
     "VLDFlatCircleTechButton", "trapFlatCircleToolbarItem", Aim::tech, 0, false},
    {"rtnDoubleFlatCircleToolbarItem", "DoubleFlatCircleToolbarItemIdentifier", "Slice Circle",
     "Slice Circle", "VLDDoubleFlatCircleTechButton", "trapDoubleFlatCircleToolbarItem", Aim::tech, 0, false},
    {"rtnTextBiggerToolbarItem", "VLDTextBiggerToolbarItemIdentifier", "Bigger",
     "Text: increase font point size.", "VLDTextBiggerButton", "biggerText:", Aim::view, 406000, false},
    {"rtnTextSmallerToolbarItem", "VLDSmallerToolbarItemIdentifier", "Smaller",
     "Text: decrease font point size.", "VLDTextSmallerButton", "smallerText:", Aim::view, 407000, false},
    {"rtnTextBoldToolbarItem", "VLDTextBoldToolbarItemIdentifier", "Bold", "Text: bold typeface.",
     "VLDTextBoldButton", "boldText:", Aim::view, 405000, false},
    {"rtnTextItalicToolbarItem", "VLDTextItalicToolbarItemIdentifier", "Italic", "Text: italic typeface.",
     "VLDTextItalicButton", "italicText:", Aim::view, 403001, false},
    {"rtnTextUnderlineToolbarItem", "VLDTextUnderlineToolbarItemIdentifier", "Underline", "Text: underline.",
     "VLDTextUnderlineButton", "styleToggleSingleUnderline:", Aim::view, 403028, false},
    {"rtnTextSuperscriptToolbarItem", "VLDTextSuperscriptToolbarItemIdentifier", "Superscript",
     "Text: superscript.", "VLDTextSuperscriptButton", "superscriptText:", Aim::view, 403020, false},
    {"rtnTextSubscriptToolbarItem", "VLDTextSubscriptToolbarItemIdentifier", "Subscript", "Text: subscript.",
     "VLDTextSubscriptButton", "subscriptText:", Aim::view, 403021, false},
    {"rtnTextTightenToolbarItem", "VLDTextTightenToolbarItemIdentifier", "Tighten",
     "Tighten text spacing, decrease Kern value.", "VLDTextTightenButton", "tightenKerning:", Aim::view,
     403011, false},
    {"rtnTextLoosenToolbarItem", "VLDTextLoosenToolbarItemIdentifier", "Loosen",
     "Loosen text spacing, increase Kern value.", "VLDTextLoosenButton", "loosenKerning:", Aim::view, 403012,
     false},
    {"rtnAbstractFillToolbarItem", "VLDAbstractFillToolbarItemIdentifier", "Abstract Fill",
     "Bucket-Fill, construct and color an abstract interior.", "VLDPaintBucket", "abstractFill:", Aim::view,
     621009, false},
    {"rtnNumerateToolbarItem", "VLdNumerateToolbarItemIdentifier", "Numerate",
     "Automatic sequential numbering.", "VLDNumerateButton", "numerateAction:", Aim::view, 314000, false},
    {"rtnFitTextToolbarItem", "VLDFitTextToolbarItemIdentifier", "Fit Text",
     "Shrink or Grow Text Box to exactly enclose content text.", "VLDFitText", "makeNaturalSize:", Aim::view,
     423000, false},
    {"rtnInstantAlphaToolbarItem", "VLDInstantAlplayToolbarItemIdentifier", "Clear",
     "Remove image background", "VLDInstantAlpha", "instantAlphaMenuAction:", Aim::view, 523003, false},
    {"rtnTextLeftToolbarItem", "VLDTextLeftToolbarItemIdentifier", "Left", "text-paragraph align left.",
     "VLDTextLeftButton", "paragraphAlignLeft:", Aim::view, 404003, true},
    {"rtnTextRightToolbarItem", "VLDTextRightToolbarItemIdentifier", "Right", "text-paragraph align right.",
     "VLDTextRightButton", "paragraphAlignRight:", Aim::view, 404004, true},
    {"rtnTextCenterToolbarItem", "VLDTextCenterToolbarItemIdentifier", "Center",
     "text-paragraph align center.", "VLDTextCenterButton", "paragraphAlignCenter:", Aim::view, 404006, true},
    {"rtnTextJustifyToolbarItem", "VLDTextJustifyToolbarItemIdentifier", "Justify",
     "text-paragraph align justify.", "VLDTextJustifyButton", "paragraphAlignJustify:", Aim::view, 404005,
     true},
    {"rtnTextFlowToolbarItem", "VLDTextFlowToolbarItemIdentifier", "Flow", "text flow around.",
     "VLDTextFlowButton", "flowAroundAction:", Aim::view, 404011, true},
    {"rtnConvertFilledShapeToolbarItem", "VLDConvertFilledShapeToolbarItemIdentifier", "Filled Shape",
     "Convert to filled shape.", "VLDConvert-FilledShapeButton", "convertToFilledShape:", Aim::view, 612032,
     false},
    {"rtnConvertBezierToolbarItem", "VLDConvertBezierToolbarItemIdentifier", "Bezier", "Convert to Bezier.",
     "VLDConvert-BezierButton", "convertToBezierPath:", Aim::view, 612005, false},
    {"rtnConvertWeldedBezieroolbarItem", "VLDConvertWeldedBezierToolbarItemIdentifier", "Weld",
     "Convert to welded Bezier.", "VLDConvert-WeldedBezierButton", "convertToBezierWeld:", Aim::view, 612008,
     false},
    {"rtnConvertUnjoinedBezierToolbarItem", "VLDConvertUnjoinedBezierToolbarItemIdentifier", "Unjoin",
     "Convert to unjoined Bezier.", "VLDConvert-UnJoinedBezierButton", "convertToUnjoined:", Aim::view,
     612031, false},
    {"rtnConvertJoinedBezieroolbarItem", "VLDConvertJoinedBezierToolbarItemIdentifier", "Join",
     "Convert to joined Bezier.", "VLDConvert-JoinedBezierButton", "convertToBezierJoin:", Aim::view, 612078,
     false},
    {"rtnSendFrontToolbarItem", "SendFrontToolbarIdentifier", "Send Front",
     "Place graphic(s) above all others.", "VLDSendFrontButton", "sendToFront:", Aim::view, 613001, false},
    {"rtnSendBackToolbarItem", "SendBackToolbarIdentifier", "Send Back",
     "Place graphic(s) behind all others.", "VLDSendBackButton", "sendToBack:", Aim::view, 613002, false},
    {"rtnSendBackwardToolbarItem", "SendBackwardToolbarIdentifier", "Backward",
     "Send one step back in the painting order.", "VLDSendBackwardButton", "sendBackward:", Aim::view, 613004,
     false},
    {"rtnSendForwardToolbarItem", "SendForwardToolbarIdentifier", "Forward",
     "Send one step forward in the painting order.", "VLDSendForwardButton", "sendForward:", Aim::view,
     613003, false},
    {"rtnAlignLeftToolbarItem", "VLDAlignLeftToolbarItemIdentifier", "Align Left",
     "Align left edges of selected graphics.", "VLDAlignLeftButton", "alignLeftEdges:", Aim::view, 506002,
     false},
    {"rtnAlignRightToolbarItem", "VLDAlignRightToolbarItemIdentifier", "Align Right",
     "Align right edges of selected graphics.", "VLDAlignRightButton", "alignRightEdges:", Aim::view, 506001,
     false},
    {"rtnAlignTopToolbarItem", "VLDAlignTopToolbarItemIdentifier", "Align Top",
     "Align top edges of selected graphics.", "VLDAlignTopButton", "alignTopEdges:", Aim::view, 506003,
     false},
    {"rtnAlignBottomToolbarItem", "VLDAlignBottomToolbarItemIdentifier", "Align Bottom",
     "Align bottom edges of selected graphics.", "VLDAlignBottomButton", "alignBottomEdges:", Aim::view,
     506004, false},
    {"rtnAlignHCentersToolbarItem", "VLDAlignHCenterToolbarItemIdentifier", "H Center",
     "Align horizontal centers of selected graphics.", "VLDAlignHCenters",
     "alignHorizontalCenters:", Aim::view, 506005, false},
    {"rtnAlignVCentersToolbarItem", "VLDAlignVCenterToolbarItemIdentifier", "V Center",
     "Align vertical centers of selected graphics.", "VLDAlignVCenters", "alignVerticalCenters:", Aim::view,
     506006, false},
    {"rtnAlignCentersToolbarItem", "VLDAlignCenterToolbarItemIdentifier", "Centers",
     "Align centers of selected graphics.", "VLDAlignCenters", "alignCenters:", Aim::view, 506007, false},
    {"rtnFlipHorizontalToolbarItem", "FlipHorizontalToolbarIdentifier", "H-Flip", "Flip Horizontal.",
     "VLDFlipHorizontalButton", "flipHorizontalMenuAction:", Aim::view, 611002, false},
    {"rtnFlipVerticalToolbarItem", "FlipVerticalToolbarIdentifier", "V-Flip", "Flip Vertical.",
     "VLDFlipVerticalButton", "flipVerticalMenuAction:", Aim::view, 611003, false},
    {"rtnFlipRotate90CWToolbarItem", "FlipRotate90CWToolbarIdentifier", "90-CW", "Flip 90 degrees Clockwise.",
     "VLDFlipNinetyCWButton", "flipPlus90MenuAction:", Aim::view, 611004, false},
    {"rtnFlipRotate90CCWToolbarItem", "FlipRotate90CCWToolbarIdentifier", "90-CCW",
     "Flip 90 degrees counter-clockwise.", "VLDFlipNinetyCCWButton", "flipMinus90MenuAction:", Aim::view,
     611005, false},
    {"rtnFlipMirrorToolbarItem", "FlipMirrorToolbarIdentifier", "Mirror", "Flip Mirror.",
     "VLDFlipMirrorButton", "flipMirrorMenuAction:", Aim::view, 611006, false},
    {"rtnFlipReversePathToolbarItem", "FlipReversePathToolbarIdentifier", "R-Path",
     "Reverse direction of path.", "VLDFlipReversePathButton", "reversePathMenuAction:", Aim::view, 611009,
     false},
    {"rtnUnionCombineToolbarItem", "UnionToolbarIdentifier", "Union", "Union of two paths.", "VLDUnionButton",
     "combineUnion:", Aim::view, 621001, false},
    {"rtnDifferenceCombineToolbarItem", "DifferenceToolbarIdentifier", "Difference", "Difference of 2 paths.",
     "VLDDifferenceButton", "combineDifference:", Aim::view, 621002, false},
    {"rtnIntersectionCombineToolbarItem", "IntersectionToolbarIdentifier", "Intersection",
     "Intersection of 2 paths.", "VLDIntersectionButton", "combineIntersection:", Aim::view, 621003, false},
    {"rtnFilletCombineToolbarItem", "FilletToolbarIdentifier", "Fillet", "Fillet Intersection.",
     "VLDFilletButton", "combineFillet:", Aim::view, 621004, false},
    {"rtnChamferCombineToolbarItem", "ChamferToolbarIdentifier", "Chamfer", "Chamfer Intersection.",
     "VLDChamferButton", "combineChamfer:", Aim::view, 621005, false},
    {"rtnGroupGroupToolbarItem", "GroupToolbarIdentifier", "Group", "Group together two or more graphics.",
     "VLDGroupGroupButton", "groupGraphicsAction:", Aim::view, 509001, false},
    {"rtnGroupJoinToolbarItem", "GroupJoinToolbarIdentifier", "Join", "Join the paths of 2 or more graphics.",
     "VLDGroupJoinButton", "joinGraphics:", Aim::view, 509003, false},
    {"rtnGroupWeldToolbarItem", "GroupWeldToolbarIdentifier", "Weld",
     "Weld the paths of 2 or more graphics \ninto a single path.", "VLDGroupWeldButton",
     "weldGraphics:", Aim::view, 509005, false},
    {"rtnGroupCropToolbarItem", "GroupCropToolbarIdentifier", "Crop",
     "Crop 2 or more graphics\nusing the top-most graphic.", "VLDGroupCropButton", "cropGraphics:", Aim::view,
     523001, false},
    {"rtnGroupFrameToolbarItem", "GroupFrameToolbarIdentifier", "Frame",
     "Frame 2 or more graphics\nusing the top 2 graphics\nto form the frame and cropped\nviewing area.",
     "VLDGroupFrameButton", "frameGraphics:", Aim::view, 523002, false},
    {"rtnGroupBlendToolbarItem", "GroupBlendToolbarIdentifier", "Blend",
     "Blend 2 or more graphics into a\nmulti-color blend group.", "VLDGroupBlendButton",
     "blendGraphicsAction:", Aim::view, 510000, false},
    {"rtnGroupUngroupToolbarItem", "UngroupToolbarIdentifier", "Ungroup",
     "Ungroup - remove one level of grouping of graphics.", "VLDGroupUngroupButton",
     "unGroupGraphicsAction:", Aim::view, 509002, false},
    {"rtnArrowDocToolbarItem", "ArrowDocToolbarIdentifier", "Arrows", "Open arrows palette.",
     "VLDArrowButton", "showVLDArrowAction:", Aim::app, 0, false},
    {"rtnArrowNoneToolbarItem", "VLDArrowNoneToolbarItemIdentifier", "No Arrow",
     "Plain path, no Arrows, either end.", "VLDArrowNoneButton", "arrowNoneAction:", Aim::view, 810007,
     false},
    {"rtnArrow0StartToolbarItem", "VLDArrow0StartToolbarItemIdentifier", "Start", "Normal arrow at start.",
     "VLDArrow0StartButton", "arrow0StartAction:", Aim::view, 810008, false},
    {"rtnArrow0EndToolbarItem", "VLDArrow0EndToolbarItemIdentifier", "End", "Normal arrow at end.",
     "VLDArrow0EndButton", "arrow0EndAction:", Aim::view, 810009, false},
    {"rtnArrow0BothToolbarItem", "VLDArrow0BothToolbarItemIdentifier", "Both", "Normal arrow at both ends.",
     "VLDArrow0BothButton", "arrow0BothAction:", Aim::view, 810010, false},
    {"rtnArrow1StartToolbarItem", "VLDArrow1StartToolbarItemIdentifier", "Swept Start",
     "Swept arrow at start.", "VLDArrow1StartButton", "arrow1StartAction:", Aim::view, 810011, false},
    {"rtnArrow1EndToolbarItem", "VLDArrow1EndToolbarItemIdentifier", "Swept End", "Swept arrow at end.",
     "VLDArrow1EndButton", "arrow1EndAction:", Aim::view, 810012, false},
    {"rtnArrow1BothToolbarItem", "VLDArrow1BothToolbarItemIdentifier", "Swept Both",
     "Swept arrow at both ends.", "VLDArrow1BothButton", "arrow1BothAction:", Aim::view, 810013, false},
    {"rtnArrow2StartToolbarItem", "VLDArrow2StartToolbarItemIdentifier", "Open Start", "Open arrow at start.",
     "VLDArrow2StartButton", "arrow2StartAction:", Aim::view, 810014, false},
    {"rtnArrow2EndToolbarItem", "VLDArrow2EndToolbarItemIdentifier", "Open End", "Open arrow at end.",
     "VLDArrow2EndButton", "arrow2EndAction:", Aim::view, 810015, false},
    {"rtnArrow2BothToolbarItem", "VLDArrow2BothToolbarItemIdentifier", "Open Both",
     "Open arrow at both ends.", "VLDArrow2BothButton", "arrow2BothAction:", Aim::view, 810016, false},
    {"rtnStyleDocToolbarItem", "StyleDocToolbarIdentifier", "Style", "Open color and style palette.",
     "VLDStyleButton", "showVLDStyleAction:", Aim::app, 0, false},
    {"rtnLineThickness0ToolbarItem", "VLDLineThickness0ToolbarItemIdentifier", "Thin",
     "Thin line weight or thickness.", "VLDLineThicknessButton_0", "lineThickness0Action:", Aim::view, 810001,
     false},
    {"rtnLineThickness1ToolbarItem", "VLDLineThickness1ToolbarItemIdentifier", "Normal",
     "Normal line weight or thickness.", "VLDLineThicknessButton_1", "lineThickness1Action:", Aim::view,
     810002, false},
    {"rtnLineThickness2ToolbarItem", "VLDLineThickness2ToolbarItemIdentifier", "Heavy",
     "Heavy line weight or thickness.", "VLDLineThicknessButton_2", "lineThickness2Action:", Aim::view,
     810003, false},
    {"rtnLineThickness3ToolbarItem", "VLDLineThickness3ToolbarItemIdentifier", "Thick",
     "Very heavy line weight or thickness.", "VLDLineThicknessButton_3", "lineThickness3Action:", Aim::view,
     810004, false},
    {"rtnLineThickerToolbarItem", "VLDLineThickerToolbarItemIdentifier", "Thicker",
     "Increase line thickness.", "VLDLineThickerButton", "lineThickerAction:", Aim::view, 810005, false},
    {"rtnLineThinnerToolbarItem", "VLDLineThinnerToolbarItemIdentifier", "Thinner",
     "Decrease line thickness.", "VLDLineThinnerButton", "lineThinnerAction:", Aim::view, 810006, false},
    {"rtnDashDocToolbarItem", "DashDocToolbarIdentifier", "Dash Button", "Open dashes palette.",
     "VLDDashesButton", "showVLDDashesAction:", Aim::app, 0, false},
    {"rtnDash0ToolbarItem", "Dash0ToolbarIdentifier", "Solid", "Solid line, without dashes.",
     "VLDDashesButton_0", "dash0Action:", Aim::view, 810017, false},
    {"rtnDash1ToolbarItem", "Dash1ToolbarIdentifier", "Dash 1", "Simple dash pattern.", "VLDDashesButton_1",
     "dash1Action:", Aim::view, 810018, false},
    {"rtnDash2ToolbarItem", "Dash2ToolbarIdentifier", "Dash 2", "Dash dot pattern.", "VLDDashesButton_2",
     "dash2Action:", Aim::view, 810019, false},
    {"rtnDash3ToolbarItem", "Dash3ToolbarIdentifier", "Dash 3", "Dash dot dot pattern.", "VLDDashesButton_3",
     "dash3Action:", Aim::view, 810020, false},
    {"rtnDash4ToolbarItem", "Dash4ToolbarIdentifier", "Dash 4", "Heavy dash pattern.", "VLDDashesButton_4",
     "dash4Action:", Aim::view, 810021, false},
    {"rtnDash5ToolbarItem", "Dash5ToolbarIdentifier", "Dash 5", "Faint dash pattern.", "VLDDashesButton_5",
     "dash5Action:", Aim::view, 810022, false},
    {"rtnDash6ToolbarItem", "Dash6ToolbarIdentifier", "Dash 6", "Dash dot space pattern.",
     "VLDDashesButton_6", "dash6Action:", Aim::view, 810023, false},
    {"rtnDash7ToolbarItem", "Dash7ToolbarIdentifier", "Dash 7", "Small dash pattern.", "VLDDashesButton_7",
     "dash7Action:", Aim::view, 810024, false},
    {"rtnFillYesToolbarItem", "FillYesToolbarIdentifier", "Fill",
     "Draw with solid color fill, apply to selected graphics.", "VLDFillYesButton",
     "fillYesAction:", Aim::view, 810025, false},
    {"rtnFillNoToolbarItem", "FillNoToolbarIdentifier", "No Fill",
     "Draw with out solid color fill, apply to selected graphics.", "VLDFillNoButton",
     "fillNoAction:", Aim::view, 810026, false},
    {"rtnStrokeYesToolbarItem", "StrokeYesToolbarIdentifier", "Stroke",
     "Draw with a Stroke, (or outline), apply to selected graphics.", "VLDStrokeYesButton",
     "strokeYesAction:", Aim::view, 810027, false},
    {"rtnStrokeNoToolbarItem", "StrokeNoToolbarIdentifier", "No Stroke",
     "Draw without a Stroke, (or outline), apply to selected graphics.", "VLDStrokeNoButton",
     "strokeNoAction:", Aim::view, 810028, false},
    {"rtnPatternYesToolbarItem", "PatternYesToolbarIdentifier", "Pattern",
     "Draw with a pattern fill, apply to selected graphics.", "VLDPatternYesButton",
     "patternYesAction:", Aim::view, 810030, false},
    {"rtnGradientYesToolbarItem", "GradientYesToolbarIdentifier", "Gradient",
     "Draw with a gradient fill, apply to selected graphics.", "VLDGradientYesButton",
     "gradientYesAction:", Aim::view, 810029, false},
    {"rtnGraphicDetailsToolbarItem", "GraphicDetailsToolbarIdentifier", "Details",
     "Open or close Graphic Details Drawer.", "VLDGDetailsDrawerButton", "openGraphicDetailsDrawerMenuAction",
     Aim::app, 0, false},
    {"rtnLayersToolbarItem", "LayersToolbarIdentifier", "Layers", "Open or close Layers Drawer.",
     "VLDLayerDrawerButton", "openLayersDrawerMenuAction", Aim::app, 0, false},
    {"rtnDuplicateToolbarItem", "DuplicateToolbarIdentifier", "Duplicate", "Open Advanced Duplicate Panel.",
     "VLDDuplicateButton", "duplicateArray:", Aim::view, 7313003, false},
    {"rtnMorphToolbarItem", "MorphToolbarIdentifier", "Morph", "Open scale and transform panel.",
     "VLDMorphButton", "transformMenuAction:", Aim::view, 611001, false},
    {"rtnFontPanelDocToolbarItem", "FontPanelDocToolbarIdentifier", "Font", "Open system font palette.",
     "VLDFontButton", "toggleFontPanel:", Aim::app, 0, false},
    {"rtnConnectorPanelDocToolbarItem", "ConnectorPanelDocToolbarIdentifier", "Connectors",
     "Open connectors palette.", "VLDConnectorTool", "showVLDConnectorsAction:", Aim::app, 0, false},
    {"rtnShadowDocToolbarItem", "ShadowDocToolbarIdentifier", "Shadow", "Open shadows palette.",
     "VLDShadowButton", "showShadowAction:", Aim::app, 0, false},
    {"rtnBrushDocToolbarItem", "BrushDocToolbarIdentifier", "Brush", "Open Brush palette.", "VLDBrushButton",
     "showVLDBrushesAction:", Aim::app, 0, false},
    {"rtnHatchDocToolbarItem", "HatchDocToolbarIdentifier", "Hatch", "Open Hatch palette.", "VLDHatchButton",
     "showVLDHatchAction:", Aim::app, 0, false},
    {"rtnPatternDocToolbarItem", "PatternDocToolbarIdentifier", "Pattern", "Open patterns palette.",
     "VLDPatternButton", "showVLDPatternAction:", Aim::app, 0, false},
    {"rtnGradientFillDocToolbarItem", "GradientFillDocToolbarIdentifier", "Shade",
     "Open gradient fill (or shade) palette.", "VLDGradientButton", "showGradientFillAction:", Aim::app, 0,
     false},
    {"rtnChartDocToolbarItem", "ChartDocToolbarIdentifier", "Chart", "Open charting tools palette.",
     "VLDChartButton", "showVLDChartingAction:", Aim::app, 0, false},
    {"rtnTechDocToolbarItem", "TechDocToolbarIdentifier", "Tech",
     "Open technical drawing & dimensioning tools palette.", "VLDTechButton",
     "showVLDTechnicalAction:", Aim::app, 0, false},
    {"rtnMathDocToolbarItem", "MathDocToolbarIdentifier", "Math", "Open math tools palette.", "VLDMathButton",
     "showVLDMathematicalAction:", Aim::app, 0, false},
    {"rtnStellateDocToolbarItem", "StellateDocToolbarIdentifier", "Stellate",
     "Open Stellate Tools, star like shapes.", "VLDStellateButton", "showVLDStellateAction:", Aim::app, 0,
     false},
    {"rtnWallPaletteDocToolbarItem", "WallPaletteDocToolbarIdentifier", "Walls",
     "Open walls or ribbons parameter palette.", "VLDWallButton", "showVLDWallSpecAction:", Aim::app, 0,
     false},
    {"rtnDimensionDocToolbarItem", "DimensionDocToolbarIdentifier", "Dimension",
     "Open technical dimensions - form and content palette.", "VLDDimensionButton",
     "showVLDDimensionAction:", Aim::app, 0, false},
    {"rtnTabletDocToolbarItem", "TabletDocToolbarIdentifier", "Tablet", "Open tablet control palette.",
     "VLDTabletToolbarButton", "showVLDTabletPanelAction:", Aim::app, 0, false},
    {"rtnAnnotationDocToolbarItem", "AnnotationDocToolbarIdentifier", "Annotation",
     "Open annotation (contoured or rotated text) palette.", "VLDAnnoButton",
     "showVLDAnnotationAction:", Aim::app, 0, false},
    {"rtnTabstopDocToolbarItem", "TabDocToolbarIdentifier", "Tab", "Open tab stop palette.", "VLDTabButton",
     "showVLDTabAction:", Aim::app, 0, false},
    {"rtnParagraphDocToolbarItem", "ParagraphDocToolbarIdentifier", "Paragraph",
     "Open paragraph form palette.", "VLDParagraphButton", "showVLDParagraphAction:", Aim::app, 0, false},
    {"rtnGridDocToolbarItem", "GridDocToolbarIdentifier", "Grid", "Open grid palette.", "VLDGridButton",
     "showVLDGridAction:", Aim::app, 0, false},
    {"rtnRulerDocToolbarItem", "RulerDocToolbarIdentifier", "Ruler Style", "Open ruler style palette.",
     "VLDRulerButton", "showRulerPanelAction:", Aim::app, 0, false},
    {"rtnScaleDocToolbarItem", "ScaleDocToolbarIdentifier", "Scale",
     "Open scale (units and drawing scale) palette.", "VLDScaleButton", "showVLDScalePanelAction:", Aim::app,
     0, false},
    {"rtnPageSetupDocToolbarItem", "PageSetupDocToolbarIdentifier", "Page", "Open page setup palette.",
     "VLDPageSetupButton", "showVLDPInfoAction:", Aim::app, 0, false},
    {"rtnLayoutDocToolbarItem", "LayoutDocToolbarIdentifier", "Layout", "Open page layout palette.",
     "VLDLayoutButton", "showVLDPagesAction:", Aim::app, 0, false},
    {"rtnBlendDocToolbarItem", "BlendDocToolbarIdentifier", "Blends",
     "Open multi-color blend grouping palette.", "VLDBlendButton", "showBlendAction:", Aim::app, 0, false},
};

// Labels whose palette label says more.
const std::map<std::string_view, std::string_view>& longerPaletteLabels() {
    // Looked up by the untranslated label and not by the identifier, so an entry applies to each
    // plain row with that label. Curve, for example, reads Curve in the toolbar and Continuous
    // Bezier in the palette. Two plain rows are labelled Brush, the tool and the palette button;
    // an entry for that word would rename both. The views point at string literals, which last as
    // long as the program, so the static map owns no text.
    static const std::map<std::string_view, std::string_view> labels = {
        {"ChmRect", "Chamfered Rect"},  {"RndRect", "Rounded Rect"},
        {"Curve", "Continuous Bezier"}, {"E-Poly", "Regular Poly"},
        {"Style", "Color & Style"},     {"Details", "Graphic Details"},
        {"Layers", "Layers Drawer"},    {"Duplicate", "Advanced Duplicate"},
        {"Shade", "Gradient Fill"},     {"Tech", "Technical"},
        {"Math", "Mathematical"},       {"Page", "Page Setup"},
        {"Layout", "Page Layout"}};
    return labels;
}

// The text tool and the shape tools may stand twice in a toolbar; the connector may not.
const std::set<std::string_view>& repeatableToolIdentifiers() {
    // Read only by plainToolbarItem(), where membership decides which class of item is made. An
    // identifier from one of the other tables would have no effect here. The set compares the
    // characters and not the pointers, so a row's const char* identifier finds its equal although
    // it is a separate literal.
    static const std::set<std::string_view> identifiers = {"VLDTextToolbarItemIdentifier",
                                                           "DiamondToolbarItemIdentifier",
                                                           "ChmRectToolbarItemIdentifier",
                                                           "RndRectToolbarItemIdentifier",
                                                           "SpiralToolbarItemIdentifier",
                                                           "CrossStarToolbarItemIdentifier",
                                                           "StarToolbarItemIdentifier",
                                                           "ContinousBezierToolbarItemIdentifier",
                                                           "BezierToolbarItemIdentifier",
                                                           "PathToolbarItemIdentifier",
                                                           "LineToolbarItemIdentifier",
                                                           "PieToolbarItemIdentifier",
                                                           "CornerToolbarItemIdentifier",
                                                           "ArcToolbarItemIdentifier",
                                                           "OvalToolbarItemIdentifier",
                                                           "CircleToolbarItemIdentifier",
                                                           "PolygonToolbarItemIdentifier",
                                                           "EquilateralPolygonToolItemIdentifier",
                                                           "SquareToolbarItemIdentifier",
                                                           "RectangleToolbarItemIdentifier",
                                                           "RotatedRectangleToolbarItemIdentifier",
                                                           "RotatedOvalToolbarItemIdentifier"};
    return identifiers;
}

// A pop-down family: its entries are fresh plain items.
struct MenuToolbarSpec {
    const char* builder;
    const char* identifier;
    // Translated through toolbarLabel(). It is not looked up in longerPaletteLabels(), because
    // these rows state their palette label themselves: the draw style menu is labelled Style, yet
    // its palette label is Style Menu and not the Color & Style that the plain Style row gets.
    const char* label;
    const char* paletteLabel;
    const char* toolTip;
    // Identifiers of the entries, in the order in which the menu receives them. Each is built
    // through itemForItemIdentifier(), which would also accept another menu's identifier; a menu
    // that named itself, directly or through another, would recurse without end. The rows below
    // name plain items only, so the recursion is one level deep.
    std::vector<const char*> entries;
    // Chooses VLDZoomToolbarMenuItem over VLDToolbarMenuItem in buildItem(). The Zoom row is the
    // one that sets it.
    bool zoom;
    // Puts the paragraph mark before the menu's own label only. The entries follow the flag of
    // their own rows: in the Text menu, Left has the mark and Fit Text has not.
    bool paragraph;
};

// Returns the one table of pop-down menus by reference. builderPlaces() stores row numbers into it
// and buildItem() keeps a reference to a row while it builds the entries, so the rows must stay
// where they are once the table exists.
const std::vector<MenuToolbarSpec>& menuToolbarItems() {
    // The entry lists are vectors, which are filled at run time, so this table is a static built
    // on first use where the others are plain arrays. One menu may mix targets: the Weight menu
    // holds line commands aimed at the view and ends with StyleDocToolbarIdentifier, which is
    // aimed at the application and opens a palette. An item may stand in a menu and also be listed
    // on its own, because each request builds a separate item.
    static const std::vector<MenuToolbarSpec> items = {
        {"rtnSelectMenuToolbarItem",
         "VLDSelectMenuToolbarItemIdentifier",
         "Select",
         "Select Menu",
         "Menu of select actions",
         {"VLDArrowToolToolbarItemIdentifier", "VLDRectLassoIncludeToolbarItemIdentifier",
          "VLDRectLassoTouchToolbarItemIdentifier", "VLDFreeLassoIncludeToolbarItemIdentifier",
          "VLDFreeLassoTouchToolbarItemIdentifier", "VLDTopPickToolbarItemIdentifier",
          "VLDBottomPickToolbarItemIdentifier"},
         false,
         false},
        {"rtnZoomMenuToolbarItem",
         "VLDZoomMenuToolbarItemIdentifier",
         "Zoom",
         "Zoom Menu",
         "Menu of zooom actions",
         {"VLDZoomInToolbarItemIdentifier", "VLDZoomOutToolbarItemIdentifier",
          "VLDZoomSelectionToolbarItemIdentifier", "VLDZoomDragToolbarItemIdentifier",
          "VLDZoomDocToolbarItemIdentifier", "VLDZoom100ToolbarItemIdentifier",
          "VLDZoomCalibrateToolbarItemIdentifier", "VLDZoomInteractiveToolbarItemIdentifier"},
         true,
         false},
        {"rtnTextStyleMenuToolbarItem",
         "VLDTextStyleMenuToolbarItemIdentifier",
         "Text Style",
         "Text Style Menu",
         "Menu of text style actions",
         {"VLDTextBoldToolbarItemIdentifier", "VLDTextBiggerToolbarItemIdentifier",
          "VLDSmallerToolbarItemIdentifier", "VLDTextItalicToolbarItemIdentifier",
          "VLDTextTightenToolbarItemIdentifier", "VLDTextLoosenToolbarItemIdentifier",
          "VLDTextUnderlineToolbarItemIdentifier", "VLDTextSuperscriptToolbarItemIdentifier",
          "VLDTextSubscriptToolbarItemIdentifier"},
         false,
         false},
        {"rtnConvertToMenuToolbarItem",
         "VLDConvertToMenuToolbarItemIdentifier",
         "Convert",
         "Convert To Menu",
         "Menu of convert to actions",
         {"VLDConvertFilledShapeToolbarItemIdentifier", "VLDConvertBezierToolbarItemIdentifier",
          "VLDConvertWeldedBezierToolbarItemIdentifier", "VLDConvertUnjoinedBezierToolbarItemIdentifier",
          "VLDConvertJoinedBezierToolbarItemIdentifier"},
         false,
         false},
        {"rtnTextAlignMenuToolbarItem",
         "VLDTextAlignMenuToolbarItemIdentifier",
         "Text",
         "Text Menu",
         "Menu of text alignement actions",
         {"VLDTextLeftToolbarItemIdentifier", "VLDTextCenterToolbarItemIdentifier",
          "VLDTextRightToolbarItemIdentifier", "VLDTextJustifyToolbarItemIdentifier",
          "VLDTextFlowToolbarItemIdentifier", "VLDFitTextToolbarItemIdentifier"},
         false,
         true},
        {"rtnTextBubbleMenuToolbarItem",
         "VLDTextBubbleMenuToolbarItemIdentifier",
         "Text Bubbles",
         "Text Bubble Menu",
         "Menu of text bubbles",
         {"VLDRoundTextBubbleToolbarItemIdentifier", "VLDOvalTextBubbleToolbarItemIdentifier",
          "VLDCloudTextBubbleToolbarItemIdentifier", "VLDShoutTextBubbleToolbarItemIdentifier"},
         false,
         false},
        {"rtnSendMenuToolbarItem",
         "SendMenuToolbarIdentifier",
         "Send",
         "Send Menu",
         "Menu of send actions",
         {"SendFrontToolbarIdentifier", "SendForwardToolbarIdentifier", "SendBackwardToolbarIdentifier",
          "SendBackToolbarIdentifier"},
         false,
         false},
        {"rtnModifiedCircleMenuToolbarItem",
         "ModifiedCircleMenuToolbarIdentifier",
         "Cut Circles",
         "Cut Circle Menu",
         "Menu modified circle shapes",
         {"CogToolbarItemIdentifier", "KeyToolbarItemIdentifier", "FlatCircleToolbarItemIdentifier",
          "DoubleFlatCircleToolbarItemIdentifier"},
         false,
         false},
        {"rtnCutCopeePasteMenuToolbarItem",
         "CutCopyPasteMenuToolbarIdentifier",
         "Cut Copy",
         "Cut Copy",
         "Menu cut, copy, paste",
         {"CitToolbarItemIdentifier", "CopyToolbarItemIdentifier", "PasteToolbarItemIdentifier",
          "DeleteToolbarItemIdentifier"},
         false,
         false},
        {"rtnAlignMenuToolbarItem",
         "VLDAlignMenuToolbarItemIdentifier",
         "Align",
         "Align Menu",
         "Menu of align actions",
         {"VLDAlignLeftToolbarItemIdentifier", "VLDAlignHCenterToolbarItemIdentifier",
          "VLDAlignRightToolbarItemIdentifier", "VLDAlignTopToolbarItemIdentifier",
          "VLDAlignVCenterToolbarItemIdentifier", "VLDAlignBottomToolbarItemIdentifier",
          "VLDAlignCenterToolbarItemIdentifier"},
         false,
         false},
        {"rtnArrowMenuToolbarItem",
         "VLDArrowMenuToolbarItemIdentifier",
         "Arrow",
         "Arrow Menu",
         "Menu of arrow styles and positions",
         {"VLDArrowNoneToolbarItemIdentifier", "VLDArrow0EndToolbarItemIdentifier",
          "VLDArrow0StartToolbarItemIdentifier", "VLDArrow0BothToolbarItemIdentifier",
          "VLDArrow1EndToolbarItemIdentifier", "VLDArrow1StartToolbarItemIdentifier",
          "VLDArrow1BothToolbarItemIdentifier", "VLDArrow2EndToolbarItemIdentifier",
          "VLDArrow2StartToolbarItemIdentifier", "VLDArrow2BothToolbarItemIdentifier",
          "ArrowDocToolbarIdentifier"},
         false,
         false},
        {"rtnLineThicknessMenuToolbarItem",
         "VLDLineThicknessMenuToolbarItemIdentifier",
         "Weight",
         "Line Weight Menu",
         "Menu of line weights (or thickness)",
         {"VLDLineThickness0ToolbarItemIdentifier", "VLDLineThickness1ToolbarItemIdentifier",
          "VLDLineThickness2ToolbarItemIdentifier", "VLDLineThickness3ToolbarItemIdentifier",
          "VLDLineThinnerToolbarItemIdentifier", "VLDLineThickerToolbarItemIdentifier",
          "StyleDocToolbarIdentifier"},
         false,
         false},
        {"rtnDashMenuToolbarItem",
         "DashMenuToolbarIdentifier",
         "Dashes",
         "Dash Menu",
         "Menu of dashed line styles",
         {"Dash0ToolbarIdentifier", "Dash1ToolbarIdentifier", "Dash2ToolbarIdentifier",
          "Dash3ToolbarIdentifier", "Dash4ToolbarIdentifier", "Dash5ToolbarIdentifier",
          "Dash6ToolbarIdentifier", "Dash7ToolbarIdentifier", "DashDocToolbarIdentifier"},
         false,
         false},
        {"rtnFlipMenuToolbarItem",
         "FlipMenuToolbarIdentifier",
         "Flip",
         "Flip Menu",
         "Menu of flip transforms",
         {"FlipHorizontalToolbarIdentifier", "FlipVerticalToolbarIdentifier",
          "FlipRotate90CWToolbarIdentifier", "FlipRotate90CCWToolbarIdentifier",
          "FlipMirrorToolbarIdentifier", "FlipReversePathToolbarIdentifier"},
         false,
         false},
        {"rtnCombineMenuToolbarItem",
         "CombineMenuToolbarIdentifier",
         "Combine",
         "Combine Menu",
         "Menu of combine actions",
         {"UnionToolbarIdentifier", "DifferenceToolbarIdentifier", "IntersectionToolbarIdentifier",
          "FilletToolbarIdentifier", "ChamferToolbarIdentifier"},
         false,
         false},
        {"rtnGroupMenuToolbarItem",
         "GroupMenuToolbarIdentifier",
         "Group",
         "Group Menu",
         "Menu of grouping actions",
         {"UngroupToolbarIdentifier", "GroupToolbarIdentifier", "GroupJoinToolbarIdentifier",
          "GroupWeldToolbarIdentifier", "GroupCropToolbarIdentifier", "GroupFrameToolbarIdentifier",
          "GroupBlendToolbarIdentifier"},
         false,
         false},
        {"rtnDrawStyleMenuToolbarItem",
         "DrawStyleMenuToolbarItemIdentifier",
         "Style",
         "Style Menu",
         "Menu of drawing - stroke and fill - styles",
         {"FillYesToolbarIdentifier", "FillNoToolbarIdentifier", "StrokeYesToolbarIdentifier",
          "StrokeNoToolbarIdentifier"},
         false,
         false}};
    return items;
}

// A family of tools of one palette.
struct ToolMenuToolbarSpec {
    const char* builder;
    const char* identifier;
    const char* label;
    const char* paletteLabel;
    const char* toolTip;
    // Names the palette that buildItem() asks the toolbar hooks for. The tools come from that
    // palette, which is why these rows have no entry list like the pop-down menus above.
    VLDToolbarHooks::ToolMenu palette;
    // Shown while the palette has no window to offer its tools.
    const char* image;
};

// Labels repeat between the tables and do not identify an item: Math and Tech are also the labels
// of plain buttons that open the palettes. The identifiers keep them apart, as
// MathMenuToolbarIdentifier and MathDocToolbarIdentifier do.
constexpr ToolMenuToolbarSpec kToolMenuToolbarItems[] = {
    {"rtnChartingMenuToolbarItem", "ChartingMenuToolbarIdentifier", "Chart", "Chart Menu",
     "Menu of charting tools.", VLDToolbarHooks::ToolMenu::chart, "VLDChartButton"},
    {"rtnToolMenuToolbarItem", "ToolMenuToolbarIdentifier", "Tools", "Tools Menu", "Menu of primary tools.",
     VLDToolbarHooks::ToolMenu::tools, "VLDArrow"},
    {"rtnStellateMenuToolbarItem", "StellateMenuToolbarIdentifier", "Stellate", "Stellate Menu",
     "Menu of star-like tools.", VLDToolbarHooks::ToolMenu::stellate, "VLDStellateButton"},
    {"rtnMathMenuToolbarItem", "MathMenuToolbarIdentifier", "Math", "Math Menu",
     "Menu of shapes that defined by mathematical equations.", VLDToolbarHooks::ToolMenu::math,
     "VLDMathButton"},
    {"rtnTechnicalMenuToolbarItem", "TechnicalMenuToolbarIdentifier", "Tech", "Tech Menu",
     "Technical drawing tools.", VLDToolbarHooks::ToolMenu::tech, "VLDTechButton"}};

// The colour, gradient, pattern and texture choosers. Until they pick in place, each opens the panel
// where the same choice is made.
struct PickerToolbarSpec {
    const char* builder;
    const char* identifier;
    const char* label;
    const char* paletteLabel;
    const char* toolTip;
    // Used either way, by the picker and by the plain button that stands in for it.
    const char* image;
    // Used only when makePickerToolbarItem() gives no item; the picker itself is not told of it.
    // Choosers may share a panel: fill and stroke colour both name showVLDStyleAction:, patterns
    // and textures both name showVLDPatternAction:.
    const char* panelAction;
};

// The identifier goes to makePickerToolbarItem() with the texts and the image, and it has to tell
// the choosers apart: the pattern and texture rows have the same image and the same panel action.
constexpr PickerToolbarSpec kPickerToolbarItems[] = {
    {"rtnColorFillMenuToolbarItem", "ColorFillToolbarItemIdentifier", "Fill Color", "Fill Color Menu",
     "Menu of fill colors specified by a color list", "VLDFillYesButton", "showVLDStyleAction:"},
    {"rtnColorTextMenuToolbarItem", "ColorTextToolbarItemIdentifier", "Text Color", "Text Color Menu",
     "Menu of text colors specified by color list", "VLDTextTool", "orderFrontColorPanel:"},
    {"rtnColorStrokeMenuToolbarItem", "ColorStrokeToolbarItemIdentifier", "Stroke Color", "Stroke Color Menu",
     "Menu of stroke colors specified by color list", "VLDStrokeYesButton", "showVLDStyleAction:"},
    {"rtnGradientFillMenuToolbarItem", "GradientToolbarItemIdentifier", "Gradient", "Gradient Menu",
     "Menu for selecting gradient fills and their colors", "VLDGradientYesButton", "showGradientFillAction:"},
    {"rtnPatternFillMenuToolbarItem", "PatternForToolbarItemIdentifier", "Patterns", "Patterns Menu",
     "Menu of fill patterns specified by a color list", "VLDPatternYesButton", "showVLDPatternAction:"},
    {"rtnTextureFillMenuToolbarItem", "TextureForToolbarItemIdentifier", "Texture", "Texture Menu",
     "Menu of fill textures specified by a color list", "VLDPatternYesButton", "showVLDPatternAction:"}};

// The spacer has no row in any table, so its builder name is entered by hand in builders(),
// builderPlaces() and buildersByIdentifier(). The shared constant keeps the three equal; if they
// differed, the spacer's identifier would lead to a name that buildItem() does not find.
constexpr std::string_view kSpaceBuilderName = "rtnVLDSpaceToolbarItem";
// The paragraph items' mark stays as it is in every language.
constexpr std::string_view kParagraphMark = "\u00b6 ";

// Translates the bare word and puts the mark in front afterwards, so the translations are looked
// up under Left and not under the marked text. With paragraph set, Left becomes the pilcrow, a
// blank and the translated word; without it, the translation is returned alone.
std::string toolbarLabel(const char* word, bool paragraph) {
    const std::string localized = localizedAppString(word);
    return paragraph ? std::string(kParagraphMark) + localized : localized;
}

// Where each builder is found: the table and the row.
struct BuilderPlace {
    // Tells buildItem() which table the row number belongs to. A further table needs a kind here,
    // a loop in builderPlaces(), a loop in builders() and a case in the switch of buildItem().
    // Without the loop in builders() its items could be built by name but not found by identifier.
    enum Kind { space, plain, menu, toolMenu, picker } kind;
    // Index into the table of that kind and meaningless without it: row 0 is Customize among the
    // plain items and the Select menu among the menus. The spacer stores 0, which is not read.
    std::size_t row;
};

// Maps a builder name to its table and row, once for the whole program. The Undo button stands
// fourth in the plain table, so rtnUndoToolbarItem leads to the plain kind and row 3. The
// transparent comparator lets buildItem() search with a string_view without first making a string
// of it.
const std::map<std::string, BuilderPlace, std::less<>>& builderPlaces() {
    static const std::map<std::string, BuilderPlace, std::less<>> places = [] {
        std::map<std::string, BuilderPlace, std::less<>> map;
        // Entered first and by hand. As emplace does not replace an entry, a table row that used
        // the spacer's name would be ignored.
        map.emplace(std::string(kSpaceBuilderName), BuilderPlace{BuilderPlace::space, 0});
        // The row numbers are taken from the tables themselves at first use, so rows may be
        // inserted or moved freely; nothing outside this map holds a number that would have to
        // follow.
        for (std::size_t row = 0; row < std::size(kPlainToolbarItems); ++row)
            map.emplace(kPlainToolbarItems[row].builder, BuilderPlace{BuilderPlace::plain, row});
        // The call builds the menu table if it does not exist yet. That table must not in turn
        // call builderPlaces(), since entering a static's initialisation again from within itself
        // is undefined behaviour.
        for (std::size_t row = 0; row < menuToolbarItems().size(); ++row)
            map.emplace(menuToolbarItems()[row].builder, BuilderPlace{BuilderPlace::menu, row});
        for (std::size_t row = 0; row < std::size(kToolMenuToolbarItems); ++row)
            map.emplace(kToolMenuToolbarItems[row].builder, BuilderPlace{BuilderPlace::toolMenu, row});
        for (std::size_t row = 0; row < std::size(kPickerToolbarItems); ++row)
            map.emplace(kPickerToolbarItems[row].builder, BuilderPlace{BuilderPlace::picker, row});
        return map;
    }();
    return places;
}

// Builder names by the identifier their item carries.
const std::map<std::string, std::string_view, std::less<>>& buildersByIdentifier() {
    // Built once, on the first request for an item. It is the first half of the lookup:
    // VLDZoomInToolbarItemIdentifier gives rtnZoomInToolbarItem here, and builderPlaces() then
    // gives the row.
    static const std::map<std::string, std::string_view, std::less<>> map = [] {
        std::map<std::string, std::string_view, std::less<>> byIdentifier;
        // Reads builders() and not the tables, so an identifier is known here when its builder is
        // listed there. For equal identifiers the first in that list wins: the spacer, then plain
        // items, menus, tool menus and pickers.
        for (const VLDDocToolbarDelegate::Builder& builder : VLDDocToolbarDelegate::builders())
            byIdentifier.emplace(std::string(builder.identifier), builder.name);
        // A second identifier for the spacer. Both lead to the same builder, and the item built
        // carries kSpaceToolbarItemIdentifier whichever of the two was asked for.
        byIdentifier.emplace(std::string(kFullScreenSpaceToolbarItemIdentifier), kSpaceBuilderName);
        return byIdentifier;
    }();
    return map;
}

// The identifiers that a new delegate copies as its allowed ones. Being listed here does not make
// an item buildable, and a table row is not allowed merely by existing: the list and the tables
// are kept in step by hand.
const std::vector<std::string>& allowedIdentifierList() {
    // The order is written out here and does not follow the tables. Related items stand together,
    // often with the menu after its single items: the four send commands come just before
    // SendMenuToolbarIdentifier. The print and show-colours identifiers come from constants
    // instead of the tables' literals, hence the conversion to std::string. The list is built on
    // first use and owns its strings.
    static const std::vector<std::string> list = {
        "LayersToolbarIdentifier",
        "GraphicDetailsToolbarIdentifier",
        "ToolMenuToolbarIdentifier",
        "ChartingMenuToolbarIdentifier",
        "StellateMenuToolbarIdentifier",
        "MathMenuToolbarIdentifier",
        "TechnicalMenuToolbarIdentifier",
        "VLDSpaceToolbarItemIdentifier",
        "VLDCustomizeToolbarItemIdentifier",
        "VLDArrowToolToolbarItemIdentifier",
        "VLHandToolbarItemIdentifier",
        "VLNodeEditToolbarItemIdentifier",
        "VLdNumerateToolbarItemIdentifier",
        "VLDKnifeToolbarItemIdentifier",
        "VLDInsertToolbarItemIdentifier",
        "VLDRotateToolbarItemIdentifier",
        "VLBrushToolbarItemIdentifier",
        "VLPencilToolbarItemIdentifier",
        "LayoutDocToolbarIdentifier",
        "PageSetupDocToolbarIdentifier",
        std::string(NSToolbarPrintItemIdentifier),
        "OutlineToolbarIdentifier",
        "StyleDocToolbarIdentifier",
        "GradientFillDocToolbarIdentifier",
        "PatternDocToolbarIdentifier",
        "HatchDocToolbarIdentifier",
        "BrushDocToolbarIdentifier",
        "ShadowDocToolbarIdentifier",
        "DrawStyleMenuToolbarItemIdentifier",
        "ColorFillToolbarItemIdentifier",
        "ColorStrokeToolbarItemIdentifier",
        "GradientToolbarItemIdentifier",
        "PatternForToolbarItemIdentifier",
        "TextureForToolbarItemIdentifier",
        "UndoToolbarIdentifier",
        "RedoToolbarIdentifier",
        "WallPaletteDocToolbarIdentifier",
        "RulerDocToolbarIdentifier",
        "ScaleDocToolbarIdentifier",
        "DimensionDocToolbarIdentifier",
        "TechDocToolbarIdentifier",
        "ChartDocToolbarIdentifier",
        "StellateDocToolbarIdentifier",
        "MathDocToolbarIdentifier",
        std::string(NSToolbarShowColorsItemIdentifier),
        "ConnectorToolToolbarItemIdentifier",
        "ConnectorPanelDocToolbarIdentifier",
        "DuplicateToolbarIdentifier",
        "GridDocToolbarIdentifier",
        "MorphToolbarIdentifier",
        "VLDLineThickness0ToolbarItemIdentifier",
        "VLDLineThickness1ToolbarItemIdentifier",
        "VLDLineThickness2ToolbarItemIdentifier",
        "VLDLineThickness3ToolbarItemIdentifier",
        "VLDLineThinnerToolbarItemIdentifier",
        "VLDLineThickerToolbarItemIdentifier",
        "VLDLineThicknessMenuToolbarItemIdentifier",
        "ArrowDocToolbarIdentifier",
        "VLDArrowNoneToolbarItemIdentifier",
        "VLDArrow0EndToolbarItemIdentifier",
        "VLDArrow0StartToolbarItemIdentifier",
        "VLDArrow0BothToolbarItemIdentifier",
        "VLDArrow1EndToolbarItemIdentifier",
        "VLDArrow1StartToolbarItemIdentifier",
        "VLDArrow1BothToolbarItemIdentifier",
        "VLDArrow2EndToolbarItemIdentifier",
        "VLDArrow2StartToolbarItemIdentifier",
        "VLDArrow2BothToolbarItemIdentifier",
        "VLDArrowMenuToolbarItemIdentifier",
        "DashDocToolbarIdentifier",
        "Dash0ToolbarIdentifier",
        "Dash1ToolbarIdentifier",
        "Dash2ToolbarIdentifier",
        "Dash3ToolbarIdentifier",
        "Dash4ToolbarIdentifier",
        "Dash5ToolbarIdentifier",
        "Dash6ToolbarIdentifier",
        "Dash7ToolbarIdentifier",
        "DashMenuToolbarIdentifier",
        "VLDSpellCheckToolbarItemIdentifier",
        "TabletDocToolbarIdentifier",
        "AnnotationDocToolbarIdentifier",
        "VLDTextToolbarItemIdentifier",
        "FontPanelDocToolbarIdentifier",
        "ParagraphDocToolbarIdentifier",
        "TabDocToolbarIdentifier",
        "VLDFitTextToolbarItemIdentifier",
        "VLDTextLeftToolbarItemIdentifier",
        "VLDTextRightToolbarItemIdentifier",
        "VLDTextCenterToolbarItemIdentifier",
        "VLDTextJustifyToolbarItemIdentifier",
        "VLDTextFlowToolbarItemIdentifier",
        "VLDTextAlignMenuToolbarItemIdentifier",
        "VLDConvertFilledShapeToolbarItemIdentifier",
        "VLDConvertBezierToolbarItemIdentifier",
        "VLDConvertWeldedBezierToolbarItemIdentifier",
        "VLDConvertUnjoinedBezierToolbarItemIdentifier",
        "VLDConvertJoinedBezierToolbarItemIdentifier",
        "VLDConvertToMenuToolbarItemIdentifier",
        "VLDRoundTextBubbleToolbarItemIdentifier",
        "VLDOvalTextBubbleToolbarItemIdentifier",
        "VLDCloudTextBubbleToolbarItemIdentifier",
        "VLDShoutTextBubbleToolbarItemIdentifier",
        "VLDTextBubbleMenuToolbarItemIdentifier",
        "ColorTextToolbarItemIdentifier",
        "VLDTextBoldToolbarItemIdentifier",
        "VLDTextBiggerToolbarItemIdentifier",
        "VLDSmallerToolbarItemIdentifier",
        "VLDTextItalicToolbarItemIdentifier",
        "VLDTextTightenToolbarItemIdentifier",
        "VLDTextLoosenToolbarItemIdentifier",
        "VLDTextUnderlineToolbarItemIdentifier",
        "VLDTextSuperscriptToolbarItemIdentifier",
        "VLDTextSubscriptToolbarItemIdentifier",
        "VLDTextStyleMenuToolbarItemIdentifier",
        "VLDInstantAlplayToolbarItemIdentifier",
        "VLDAbstractFillToolbarItemIdentifier",
        "VLDZoomInToolbarItemIdentifier",
        "VLDZoomOutToolbarItemIdentifier",
        "VLDZoomSelectionToolbarItemIdentifier",
        "VLDZoomDragToolbarItemIdentifier",
        "VLDZoomInteractiveToolbarItemIdentifier",
        "VLDZoomDocToolbarItemIdentifier",
        "VLDZoomCalibrateToolbarItemIdentifier",
        "VLDZoom100ToolbarItemIdentifier",
        "VLDZoomMenuToolbarItemIdentifier",
        "VLDRectLassoTouchToolbarItemIdentifier",
        "VLDRectLassoIncludeToolbarItemIdentifier",
        "VLDFreeLassoTouchToolbarItemIdentifier",
        "VLDFreeLassoIncludeToolbarItemIdentifier",
        "VLDBottomPickToolbarItemIdentifier",
        "VLDTopPickToolbarItemIdentifier",
        "VLDSelectMenuToolbarItemIdentifier",
        "SendFrontToolbarIdentifier",
        "SendBackToolbarIdentifier",
        "SendForwardToolbarIdentifier",
        "SendBackwardToolbarIdentifier",
        "SendMenuToolbarIdentifier",
        "VLDAlignLeftToolbarItemIdentifier",
        "VLDAlignRightToolbarItemIdentifier",
        "VLDAlignTopToolbarItemIdentifier",
        "VLDAlignBottomToolbarItemIdentifier",
        "VLDAlignHCenterToolbarItemIdentifier",
        "VLDAlignVCenterToolbarItemIdentifier",
        "VLDAlignCenterToolbarItemIdentifier",
        "VLDAlignMenuToolbarItemIdentifier",
        "UnionToolbarIdentifier",
        "DifferenceToolbarIdentifier",
        "IntersectionToolbarIdentifier",
        "FilletToolbarIdentifier",
        "ChamferToolbarIdentifier",
        "CombineMenuToolbarIdentifier",
        "GroupToolbarIdentifier",
        "GroupJoinToolbarIdentifier",
        "GroupWeldToolbarIdentifier",
        "GroupCropToolbarIdentifier",
        "GroupFrameToolbarIdentifier",
        "GroupBlendToolbarIdentifier",
        "UngroupToolbarIdentifier",
        "BlendDocToolbarIdentifier",
        "GroupMenuToolbarIdentifier",
        "FlipHorizontalToolbarIdentifier",
        "FlipVerticalToolbarIdentifier",
        "FlipRotate90CWToolbarIdentifier",
        "FlipRotate90CCWToolbarIdentifier",
        "FlipMirrorToolbarIdentifier",
        "FlipReversePathToolbarIdentifier",
        "FlipMenuToolbarIdentifier",
        "FillYesToolbarIdentifier",
        "FillNoToolbarIdentifier",
        "StrokeYesToolbarIdentifier",
        "StrokeNoToolbarIdentifier",
        "GradientYesToolbarIdentifier",
        "PatternYesToolbarIdentifier",
        "CogToolbarItemIdentifier",
        "KeyToolbarItemIdentifier",
        "FlatCircleToolbarItemIdentifier",
        "DoubleFlatCircleToolbarItemIdentifier",
        "ModifiedCircleMenuToolbarIdentifier",
        "CitToolbarItemIdentifier",
        "CopyToolbarItemIdentifier",
        "PasteToolbarItemIdentifier",
        "DeleteToolbarItemIdentifier",
        "CutCopyPasteMenuToolbarIdentifier",
        "LineToolbarItemIdentifier",
        "PathToolbarItemIdentifier",
        "BezierToolbarItemIdentifier",
        "ContinousBezierToolbarItemIdentifier",
        "SquareToolbarItemIdentifier",
        "RectangleToolbarItemIdentifier",
        "DiamondToolbarItemIdentifier",
        "EquilateralPolygonToolItemIdentifier",
        "PolygonToolbarItemIdentifier",
        "RndRectToolbarItemIdentifier",
        "ChmRectToolbarItemIdentifier",
        "RotatedRectangleToolbarItemIdentifier",
        "RotatedOvalToolbarItemIdentifier",
        "CircleToolbarItemIdentifier",
        "OvalToolbarItemIdentifier",
        "ArcToolbarItemIdentifier",
        "PieToolbarItemIdentifier",
        "CornerToolbarItemIdentifier",
        "SpiralToolbarItemIdentifier",
        "CrossStarToolbarItemIdentifier",
        "StarToolbarItemIdentifier",
    };
    return list;
}

// The identifiers that a new delegate copies as its defaults. Each one also stands in
// allowedIdentifierList(), and an addition here should be made there too, so that the default set
// stays part of the allowed one.
const std::vector<std::string>& defaultIdentifierList() {
    // Order and repetition both count, so this has to remain a sequence and not become a set. The
    // spacer occurs four times and divides the 18 entries into five groups: the two drawers, three
    // text items, four colour and fill choosers, four tool menus, and Customize by itself at the
    // end.
    static const std::vector<std::string> list = {
        "LayersToolbarIdentifier",         "GraphicDetailsToolbarIdentifier",
        "VLDSpaceToolbarItemIdentifier",   "VLDTextToolbarItemIdentifier",
        "ColorTextToolbarItemIdentifier",  "AnnotationDocToolbarIdentifier",
        "VLDSpaceToolbarItemIdentifier",   "ColorStrokeToolbarItemIdentifier",
        "ColorFillToolbarItemIdentifier",  "GradientToolbarItemIdentifier",
        "PatternForToolbarItemIdentifier", "VLDSpaceToolbarItemIdentifier",
        "ChartingMenuToolbarIdentifier",   "StellateMenuToolbarIdentifier",
        "MathMenuToolbarIdentifier",       "TechnicalMenuToolbarIdentifier",
        "VLDSpaceToolbarItemIdentifier",   "VLDCustomizeToolbarItemIdentifier",
    };
    return list;
}

// The identifiers handed out by toolbarSelectableItemIdentifiers(). They are mostly tools and
// menus of tools, the items that stand for a lasting mode, as opposed to commands such as Undo or
// Group that are over once clicked.
const std::vector<std::string>& selectableIdentifierList() {
    // A family need not be listed as a whole. Of the zoom items only the drag and the interactive
    // one are here, and not the Zoom menu; of the pop-down menus there are Select, Flip and Cut
    // Circles; the tool menus are all five present. A new item is not selectable until its
    // identifier is added.
    static const std::vector<std::string> list = {
        "RndRectToolbarItemIdentifier",
        "ChmRectToolbarItemIdentifier",
        "DiamondToolbarItemIdentifier",
        "SquareToolbarItemIdentifier",
        "RectangleToolbarItemIdentifier",
        "EquilateralPolygonToolItemIdentifier",
        "PolygonToolbarItemIdentifier",
        "CircleToolbarItemIdentifier",
        "OvalToolbarItemIdentifier",
        "RotatedRectangleToolbarItemIdentifier",
        "RotatedOvalToolbarItemIdentifier",
        "ArcToolbarItemIdentifier",
        "PieToolbarItemIdentifier",
        "LineToolbarItemIdentifier",
        "PathToolbarItemIdentifier",
        "BezierToolbarItemIdentifier",
        "ContinousBezierToolbarItemIdentifier",
        "ConnectorToolToolbarItemIdentifier",
        "SpiralToolbarItemIdentifier",
        "CrossStarToolbarItemIdentifier",
        "StarToolbarItemIdentifier",
        "VLHandToolbarItemIdentifier",
        "VLNodeEditToolbarItemIdentifier",
        "VLdNumerateToolbarItemIdentifier",
        "VLDKnifeToolbarItemIdentifier",
        "VLDInsertToolbarItemIdentifier",
        "VLDRotateToolbarItemIdentifier",
        "VLBrushToolbarItemIdentifier",
        "VLPencilToolbarItemIdentifier",
        "VLDZoomDragToolbarItemIdentifier",
        "VLDZoomInteractiveToolbarItemIdentifier",
        "VLDRectLassoTouchToolbarItemIdentifier",
        "VLDRectLassoIncludeToolbarItemIdentifier",
        "VLDFreeLassoTouchToolbarItemIdentifier",
        "VLDFreeLassoIncludeToolbarItemIdentifier",
        "VLDBottomPickToolbarItemIdentifier",
        "VLDTopPickToolbarItemIdentifier",
        "VLDSelectMenuToolbarItemIdentifier",
        "ChartingMenuToolbarIdentifier",
        "ToolMenuToolbarIdentifier",
        "StellateMenuToolbarIdentifier",
        "MathMenuToolbarIdentifier",
        "TechnicalMenuToolbarIdentifier",
        "FlipMenuToolbarIdentifier",
        "CogToolbarItemIdentifier",
        "KeyToolbarItemIdentifier",
        "FlatCircleToolbarItemIdentifier",
        "DoubleFlatCircleToolbarItemIdentifier",
        "ModifiedCircleMenuToolbarIdentifier",
        "VLDSpaceToolbarItemIdentifier",
    };
    return list;
}

} // namespace

// Keeps the three window objects as given and copies the two shared lists into members, so each
// delegate has its own allowed and default identifiers. No item is built here; the builder maps
// are filled only when the first item is asked for.
VLDDocToolbarDelegate::VLDDocToolbarDelegate(VLDDocumentWindowController* windowController,
                                             VLDDocument* drawing, VLDDocumentView* drawingView)
    : controller(windowController), document(drawing), view(drawingView), allowed(allowedIdentifierList()),
      defaults(defaultIdentifierList()) {}

VLDDocToolbarDelegate::~VLDDocToolbarDelegate() {
    cleanControllerTriad();
}

// Cuts the delegate off from its window. A second call changes nothing, which matters because the
// destructor calls it again. Items built earlier are not touched: their closures hold their own
// reference to the view or their own controller pointer. Items built afterwards get neither, so
// Customize and Spell Check are built without a toolbar or a spelling handler to act on.
void VLDDocToolbarDelegate::cleanControllerTriad() {
    controller = nullptr;
    document = nullptr;
    view = nullptr;
}

// Returns the shared list itself and not a copy, unlike the allowed and default identifiers, which
// are members. It depends on nothing in the delegate, so the answer is the same after
// cleanControllerTriad().
const std::vector<std::string>& VLDDocToolbarDelegate::toolbarSelectableItemIdentifiers() {
    return selectableIdentifierList();
}

// The body is empty on purpose: the spacer is an item with an action like any other, and this is
// what its click ends in.
void VLDDocToolbarDelegate::doNothingSpaceToolAction(VLDToolbarItem&) const {}

// Lists each builder name with the identifier of its item. buildersByIdentifier() calls this while
// it fills its own static map, so nothing here may go back to that map or to
// itemForItemIdentifier(): the map's initialisation would be entered a second time, which is
// undefined behaviour.
const std::vector<VLDDocToolbarDelegate::Builder>& VLDDocToolbarDelegate::builders() {
    static const std::vector<Builder> list = [] {
        // The spacer leads the list because it has no table to come from. Only its main identifier
        // is given; the full-screen one is added in buildersByIdentifier().
        std::vector<Builder> all{{kSpaceBuilderName, kSpaceToolbarItemIdentifier}};
        // The same four tables are walked in the same order as in builderPlaces(). A table walked
        // there but not here would have builders that no identifier reaches; one walked here but
        // not there would give names for which buildItem() returns null.
        for (const PlainToolbarSpec& spec : kPlainToolbarItems)
            all.push_back({spec.builder, spec.identifier});
        for (const MenuToolbarSpec& spec : menuToolbarItems())
            all.push_back({spec.builder, spec.identifier});
        for (const ToolMenuToolbarSpec& spec : kToolMenuToolbarItems)
            all.push_back({spec.builder, spec.identifier});
        for (const PickerToolbarSpec& spec : kPickerToolbarItems)
            all.push_back({spec.builder, spec.identifier});
        // The finished vector becomes the static and is not changed again, so references to it and
        // to its elements stay valid until the program ends.
        return all;
    }();
    return list;
}

// Finds the builder for the identifier and lets it make the item. Nothing is cached here, so
// asking twice runs the builder twice. Whether the item is about to be inserted makes no
// difference to how it is built. The result is null for an unknown identifier, and callers have to
// test for it, as the menu case of buildItem() does.
Ref<VLDToolbarItem> VLDDocToolbarDelegate::itemForItemIdentifier(std::string_view identifier,
                                                                 bool willBeInserted) const {
    (void)willBeInserted;
    const auto found = buildersByIdentifier().find(identifier);
    // The list of allowed identifiers is not consulted: an identifier that it lacks is still built
    // if a table has it, and one that it contains gives null if no builder is known for it.
    if (found == buildersByIdentifier().end())
        return nullptr;
    return buildItem(found->second);
}

namespace {

// Items aimed at the drawing view are enabled as the view's menu item with the same code would be; the
// others as the router answers their action.
VLDToolbarItem::Validator drawingViewValidator(VLDDocumentView* view) {
    // The closure below takes a copy of this reference, so the view lives at least as long as the
    // validator, even after the delegate has dropped its own pointer. A null view is accepted and
    // leaves the decision to the router.
    Ref<VLDDocumentView> kept = Ref<VLDDocumentView>::retaining(view);
    return [kept](const VLDToolbarItem& item) {
        // Fetched at each validation and not when the item is built, so an item made before a
        // router was installed is validated correctly once there is one.
        platform::MenuActionRouter* router = platform::Menu::actionRouter();
        // Asked before the view: an action that nobody responds to is disabled, whatever the view
        // would say about its code. Without a router at all, every item with this validator is
        // disabled.
        if (!router || !router->respondsToAction(item.actionName()))
            return false;
        // Both judges below take a menu item and not a toolbar item, so the toolbar item is
        // presented in that form.
        const Ref<platform::MenuItem> asked = item.actionMenuItem();
        // Takes both a view and a code. Bold has the tag 405000 and is judged by the view's menu
        // validation; Outline has the tag 0 and goes on to the router even though its target is
        // the view.
        if (kept && item.tag() != 0)
            return MenuValidation(*kept).validateToolbarItem(*asked);
        return router->validateAction(*asked);
    };
}

// Makes the item for one plain row: first the class, then the properties that all rows share, then
// the closures that depend on the target. Controller and view may both be null, as they are after
// cleanControllerTriad(); the item is still made and labelled, only with less wiring.
Ref<VLDToolbarItem> plainToolbarItem(const PlainToolbarSpec& spec, VLDDocumentWindowController* controller,
                                     VLDDocumentView* view) {
    // VLDToolbarMenuItem is used here for a single tool and is given nothing but the identifier,
    // unlike the pop-down menus, which pass entries and texts. The explicit conversion in the
    // first branch gives both branches one type, which the conditional operator needs.
    Ref<VLDToolbarItem> item = repeatableToolIdentifiers().count(spec.identifier)
                                   ? Ref<VLDToolbarItem>(platform::make<VLDToolbarMenuItem>(spec.identifier))
                                   : platform::make<VLDToolbarItem>(spec.identifier);
    item->setImageName(spec.image);
    // Has to come before the palette label, which falls back on the label set here.
    item->setLabel(toolbarLabel(spec.label, spec.paragraph));
    // Searched with the untranslated label from the row. The item's own label would not do, since
    // it is translated and may begin with the paragraph mark.
    const auto longer = longerPaletteLabels().find(spec.label);
    // A longer text is translated by itself and gets no paragraph mark. Where there is none, the
    // finished label is reused, mark included: Justify reads the same in the palette as in the
    // toolbar, while RndRect becomes Rounded Rect.
    item->setPaletteLabel(longer != longerPaletteLabels().end() ? localizedAppString(longer->second)
                                                                : item->label());
    // The action name and the tag are more than labels for the click: the view's validator reads
    // both from the item each time it runs, so changing them later on the item also changes how it
    // is validated.
    item->setActionName(spec.action);
    item->setTarget(spec.target);
    item->setTag(spec.tag);
    item->setToolTip(localizedAppString(spec.toolTip));
    // Adds behaviour only where the action name and target are not enough. A closure set here
    // belongs to this one item, so every item built from the same row gets closures of its own.
    switch (spec.target) {
    case Aim::view:
        // The view pointer is read now, at building time. An item built after the triad was
        // cleared gets a validator without a view, and it stays so.
        item->setValidator(drawingViewValidator(view));
        break;
    case Aim::toolbar:
        // The toolbar is also taken at building time. If the controller is null or has no toolbar
        // at that moment, the item stores null and both closures below cope with that: the click
        // does nothing and the item is disabled.
        item->setTargetToolbar(controller ? controller->toolbar() : nullptr);
        // Captures nothing and takes the toolbar from the sender, so the closure follows the
        // item's target toolbar if that is set again later.
        item->setPerform([](VLDToolbarItem& sender) {
            if (VLDWindowToolbar* toolbar = sender.targetToolbar())
                toolbar->runCustomizationPalette();
        });
        // Stands in for the router's answer: the palette can be run exactly when there is a
        // toolbar to run it on.
        item->setValidator([](const VLDToolbarItem& sender) { return sender.targetToolbar() != nullptr; });
        break;
    case Aim::controller:
        // The window's own spelling walk; the items live no longer than the window's controller.
        if (std::string_view(spec.action) == "spellingDocumentAction:" && controller) {
            // The spelling handler is fetched at the click and not stored, so the closure does not
            // depend on when the controller creates it or on whether it is replaced. Only the
            // controller pointer is captured, and it is not retained.
            item->setPerform([controller](VLDToolbarItem&) {
                if (VLDSpellingHandler* spelling = controller->spellingHandler())
                    spelling->spellingDocumentAction();
            });
            // Follows the same rule as the click, so the button is enabled only while there is a
            // handler for it to call. With a null controller neither closure is set and the item
            // keeps the behaviour of its class.
            item->setValidator(
                [controller](const VLDToolbarItem&) { return controller->spellingHandler() != nullptr; });
        }
        break;
    // Tools, selection, zoom, chart, stellate, tech and application targets: the item keeps its
    // class's own way of performing and validating, with the action name and target recorded
    // above.
    default:
        break;
    }
    return item;
}

} // namespace

// Second half of the lookup: turns a builder name into a finished item. It accepts any name from
// builders(), so an item can be built directly by name as well as through itemForItemIdentifier().
// Every case returns by itself, and an unknown name gives null. The controller and view are read
// anew on each call, so the items reflect the state of the delegate at that moment.
Ref<VLDToolbarItem> VLDDocToolbarDelegate::buildItem(std::string_view builderName) const {
    const auto found = builderPlaces().find(builderName);
    if (found == builderPlaces().end())
        return nullptr;
    // Kind and row are used together from here on. The row was counted from the same table that
    // the case for its kind indexes, so it is within range.
    const BuilderPlace place = found->second;
    switch (place.kind) {
    case BuilderPlace::space: {
        // Made with the main spacer identifier even when the request used the full-screen one,
        // because only the builder name reaches this method.
        Ref<VLDToolbarItem> spacer =
            platform::make<VLDSpaceToolbarItem>(std::string(kSpaceToolbarItemIdentifier));
        spacer->setImageName("VLDSpaceTool");
        // The label is a blank, so the spacer shows no word. It still goes through the translation
        // like any other label.
        spacer->setLabel(localizedAppString(" "));
        // Palette label and tool tip copy the label, so they have to be set after it.
        spacer->setPaletteLabel(spacer->label());
        spacer->setToolTip(spacer->label());
        spacer->setActionName("doNothingSpaceToolAction:");
        spacer->setTarget(VLDToolbarTarget::delegate);
        // The closure holds a counted reference to the delegate, so the delegate cannot be
        // destroyed while a spacer can still call it. The destructor therefore runs only after the
        // last such closure is gone; cleanControllerTriad() is the way to detach the window
        // earlier.
        const Ref<const VLDDocToolbarDelegate> self = Ref<const VLDDocToolbarDelegate>::retaining(this);
        spacer->setPerform([self](VLDToolbarItem& sender) { self->doNothingSpaceToolAction(sender); });
        return spacer;
    }
    case BuilderPlace::plain:
        // The members are passed as they are at this moment, null included; plainToolbarItem()
        // does the testing.
        return plainToolbarItem(kPlainToolbarItems[place.row], controller, view);
    case BuilderPlace::menu: {
        const MenuToolbarSpec& spec = menuToolbarItems()[place.row];
        // Fresh items for this menu alone, so changing an entry in one menu does not affect the
        // same item standing by itself in the toolbar.
        std::vector<Ref<VLDToolbarItem>> entries;
        // Goes by identifier and not by builder name, through the whole lookup again. An entry
        // that no builder answers for is skipped and the rest keep their order, so the menu may be
        // shorter than its row but holds no null.
        for (const char* entry : spec.entries)
            if (Ref<VLDToolbarItem> item = itemForItemIdentifier(entry, false))
                entries.push_back(item);
        // Only the label can take the paragraph mark. The palette label and the tool tip are
        // translated without it, so the Text menu has the mark in the toolbar and not in the
        // palette.
        const std::string label = toolbarLabel(spec.label, spec.paragraph);
        // Both classes take the same arguments in the same order, and only the type differs. An
        // argument added to one call will usually be wanted in the other.
        if (spec.zoom)
            return platform::make<VLDZoomToolbarMenuItem>(spec.identifier, entries, label,
                                                          localizedAppString(spec.paletteLabel),
                                                          localizedAppString(spec.toolTip), controller);
        return platform::make<VLDToolbarMenuItem>(spec.identifier, entries, label,
                                                  localizedAppString(spec.paletteLabel),
                                                  localizedAppString(spec.toolTip), controller);
    }
    case BuilderPlace::toolMenu: {
        const ToolMenuToolbarSpec& spec = kToolMenuToolbarItems[place.row];
        // Hooks may be absent. The item is then made with a null palette instead of being refused,
        // so its identifier still yields an item. They are asked once, while the item is built,
        // and the palette found is handed to the item.
        VLDToolbarHooks* hooks = toolbarHooks();
        Ref<VLDToolbarItem> item = platform::make<VLDToolToolbarMenuItem>(
            spec.identifier, hooks ? hooks->toolMenuPalette(spec.palette) : nullptr,
            localizedAppString(spec.label), localizedAppString(spec.paletteLabel),
            localizedAppString(spec.toolTip), controller);
        // Set separately, because the constructor is not given an image.
        item->setImageName(spec.image);
        return item;
    }
    case BuilderPlace::picker: {
        const PickerToolbarSpec& spec = kPickerToolbarItems[place.row];
        // The picker proper is tried first. The factory receives the translated texts but not the
        // panel action, which is kept for the button made below when it returns null.
        if (Ref<VLDToolbarItem> picker = makePickerToolbarItem(
                spec.identifier, spec.image, localizedAppString(spec.label),
                localizedAppString(spec.paletteLabel), localizedAppString(spec.toolTip), controller))
            return picker;
        // The replacement carries the same identifier, image and texts as the picker would, so the
        // toolbar's identifier lists need not know which of the two was built. It is an ordinary
        // button without entries.
        Ref<VLDToolbarItem> item = platform::make<VLDToolbarItem>(spec.identifier);
        item->setImageName(spec.image);
        item->setLabel(localizedAppString(spec.label));
        item->setPaletteLabel(localizedAppString(spec.paletteLabel));
        item->setToolTip(localizedAppString(spec.toolTip));
        // A click opens the panel: for the Gradient chooser it sends showGradientFillAction: to
        // the application. No tag and no validator are set, as the drawing view's menu codes are
        // not involved.
        item->setActionName(spec.panelAction);
        item->setTarget(VLDToolbarTarget::app);
        return item;
    }
    }
    // Reached only if kind held a value outside its enumerators, since each case above returns.
    return nullptr;
}
