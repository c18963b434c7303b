#pragma once

#include <cstdint>

// Menu items are reached only by tag. A tag reads P·1,000,000 + M·100,000 + I·1,000 + S: P the
// validation class, M the top-level menu (1 application, 2 File, 3 Edit, 4 Text, 5 Format, 6 Tools,
// 7 View, 8 Window, 9 Help), I the item of that menu and S the item of its submenu. The title item of a
// top-level menu carries M·100,000 exactly.

// Validation classes.
inline constexpr std::int64_t kMenuClassNeedsSelection = 7;
inline constexpr std::int64_t kMenuClassNeedsDrawing = 8;
inline constexpr std::int64_t kMenuClassAlwaysEnabled = 9;
// Tags from here on are never disabled by the tag rules; from the class 8 start they need a drawing.
inline constexpr std::int64_t kFirstAlwaysEnabledTag = 9'000'000;
inline constexpr std::int64_t kFirstNeedsDrawingTag = 8'000'000;
inline constexpr std::int64_t kFirstNeedsSelectionTag = 7'000'000;
// The history items of the recent-fillets submenu: this plus their index.
inline constexpr std::int64_t kRecentFilletItemTagBase = 10'000'000;

// Top-level menus.
inline constexpr std::int64_t kVelonmarMenuTag = 100000;
inline constexpr std::int64_t kFileMenuTag = 200000;
inline constexpr std::int64_t kEditMenuTag = 300000;
inline constexpr std::int64_t kTextMenuTag = 400000;
inline constexpr std::int64_t kFormatMenuTag = 500000;
inline constexpr std::int64_t kToolsMenuTag = 600000;
inline constexpr std::int64_t kViewMenuTag = 700000;
inline constexpr std::int64_t kWindowMenuTag = 800000;
inline constexpr std::int64_t kHelpMenuTag = 900000;

// Application menu.
inline constexpr std::int64_t kAboutItemTag = 101000;

// File menu.
inline constexpr std::int64_t kFilePrepareItemTag = 201000;
inline constexpr std::int64_t kFileDisabledItemTag = 216000;
inline constexpr std::int64_t kFileNeedsDrawingItemTag = 217000;
inline constexpr std::int64_t kNewFromClipboardItemTag = 218000;
// File ▸ Open Recent, filled as it opens.
inline constexpr std::int64_t kOpenRecentSubmenuTag = 204100;
inline constexpr std::int64_t kPageLayoutItemTag = 9213000;
inline constexpr std::int64_t kPageSetupItemTag = 9214000;
inline constexpr std::int64_t kPrintItemTag = 211000;
// File ▸ Export: its title item prepares the menus as Export… did; one item per export type.
inline constexpr std::int64_t kExportSubmenuTag = kFilePrepareItemTag;
inline constexpr std::int64_t kExportPDFItemTag = 201001;
inline constexpr std::int64_t kExportEPSItemTag = 201002;
inline constexpr std::int64_t kExportTIFFItemTag = 201003;
inline constexpr std::int64_t kExportJPEGItemTag = 201004;
inline constexpr std::int64_t kExportPNGItemTag = 201005;
inline constexpr std::int64_t kExportGIFItemTag = 201006;
inline constexpr std::int64_t kExportBMPItemTag = 201007;
inline constexpr std::int64_t kExportICOItemTag = 201008;
inline constexpr std::int64_t kExportSVGItemTag = 201009;
inline constexpr std::int64_t kExportDXFItemTag = 201010;
inline constexpr std::int64_t kExportCSVItemTag = 201011;

// Edit menu.
inline constexpr std::int64_t kCutItemTag = 7304000;
inline constexpr std::int64_t kCopyItemTag = 7305000;
inline constexpr std::int64_t kPasteItemTag = 306000;
inline constexpr std::int64_t kDeleteItemTag = 7307000;
inline constexpr std::int64_t kSelectAllItemTag = 318000;
inline constexpr std::int64_t kPasteSpecialSubmenuTag = 311000;
inline constexpr std::int64_t kPasteInPlaceItemTag = 311001;
inline constexpr std::int64_t kEditDisabledItemTag = 314000;
inline constexpr std::int64_t kUndoItemTag = 301000;
inline constexpr std::int64_t kRedoItemTag = 302000;
inline constexpr std::int64_t kRepeatItemTag = 321000;
// Our own tag: the undo palette's item has none of its own.
inline constexpr std::int64_t kUndoPaletteItemTag = 9321001;
inline constexpr std::int64_t kOpaqueCopyItemTag = 9308000;

// Text menu and its spelling submenu.
inline constexpr std::int64_t kFirstFixedTextItemTag = 418001;
inline constexpr std::int64_t kLastFixedTextItemTag = 418015;
inline constexpr std::int64_t kSpellingSubmenuTag = 420000;
inline constexpr std::int64_t kCheckSpellingWhileTypingItemTag = 9420005;
inline constexpr std::int64_t kCheckGrammarItemTag = 9420008;
inline constexpr std::int64_t kShowSpellingPanelItemTag = 9420009;
// The text style items the drawing view checks.
inline constexpr std::int64_t kTextStyleSubmenuTag = 403000;
inline constexpr std::int64_t kUnderlineSubmenuTag = 403002;
inline constexpr std::int64_t kStrikeSubmenuTag = 423002;
inline constexpr std::int64_t kItalicItemTag = 403001;
// The Baseline submenu of the style submenu: the scripts, which reach selected texts as well as the
// edited one.
inline constexpr std::int64_t kBaselineSubmenuTag = 403018;
inline constexpr std::int64_t kUnscriptItemTag = 403019;
inline constexpr std::int64_t kSuperscriptItemTag = 403020;
inline constexpr std::int64_t kSubscriptItemTag = 403021;
inline constexpr std::int64_t kStylizeSubmenuTag = 412000;
inline constexpr std::int64_t kNormalStylizeItemTag = 412001;
inline constexpr std::int64_t kOutlineStylizeItemTag = 412002;
inline constexpr std::int64_t kStrokeStylizeItemTag = 412003;
inline constexpr std::int64_t kReverseTextItemTag = 412004;
inline constexpr std::int64_t kPunchTextItemTag = 412005;
inline constexpr std::int64_t kClearStretchSubmenuTag = 413000;
inline constexpr std::int64_t kClearStretchItemTag = 413001;
inline constexpr std::int64_t kClearAcrossStretchItemTag = 413002;
inline constexpr std::int64_t kClearDownStretchItemTag = 413003;
// The kerning submenu: the font's own kerning, none, one step tighter or looser.
inline constexpr std::int64_t kKernSubmenuTag = 403009;
inline constexpr std::int64_t kTurnOffKerningItemTag = 403010;
inline constexpr std::int64_t kTightenKerningItemTag = 403011;
inline constexpr std::int64_t kLoosenKerningItemTag = 403012;
inline constexpr std::int64_t kUseStandardKerningItemTag = 403013;
inline constexpr std::int64_t kObliqueItemTag = 403026;
inline constexpr std::int64_t kOverlineItemTag = 403037;
inline constexpr std::int64_t kBoldItemTag = 405000;
// Copy Font and Paste Font: the font of text carried over to other text.
inline constexpr std::int64_t kCopyFontItemTag = 7403040;
inline constexpr std::int64_t kPasteFontItemTag = 7403041;
// The paragraph submenu and its panel items; each is checked while its panel shows.
inline constexpr std::int64_t kParagraphSubmenuTag = 404000;
inline constexpr std::int64_t kAnnotationPanelItemTag = 409000;
inline constexpr std::int64_t kInsertTextItemTag = 415000;
inline constexpr std::int64_t kInsertCenteredTextItemTag = 416000;
inline constexpr std::int64_t kDisconnectTextItemTag = 417000;
inline constexpr std::int64_t kAllowTextLinkItemTag = 424000;
// The stamps submenu of the Text menu and its items.
inline constexpr std::int64_t kStampsSubmenuTag = 425000;
inline constexpr std::int64_t kFilePathStampItemTag = 425001;
inline constexpr std::int64_t kPageNumberStampItemTag = 425002;
inline constexpr std::int64_t kPageNofNStampItemTag = 425003;
inline constexpr std::int64_t kCreateTimeStampItemTag = 425004;
inline constexpr std::int64_t kChangeTimeStampItemTag = 425005;
inline constexpr std::int64_t kSaveTimeStampItemTag = 425006;
inline constexpr std::int64_t kNowTimeStampItemTag = 425007;
// Opens the time format sheet of the front drawing.
inline constexpr std::int64_t kTimeFormatItemTag = 425008;
inline constexpr std::int64_t kParagraphPanelItemTag = 9404001;
inline constexpr std::int64_t kTabPanelItemTag = 9404010;
// Enabled while the pasteboard offers a paragraph form, or a tab set with text selected.
inline constexpr std::int64_t kPasteParagraphFormItemTag = 404009;
inline constexpr std::int64_t kPasteTabsItemTag = 404013;
// The submenu of the panels the platform shares (font, font map, colours).
inline constexpr std::int64_t kSystemPanelsSubmenuTag = 9401000;
inline constexpr std::int64_t kColorPanelItemTag = 9401006;
inline constexpr std::int64_t kFontPanelItemTag = 9401001;
inline constexpr std::int64_t kFontMapSystemPanelItemTag = 9401002;

// Format menu.
inline constexpr std::int64_t kLayersDrawerItemTag = 8501000;
// The graphic inspector's item of the Format menu.
inline constexpr std::int64_t kGInspectorPanelItemTag = 9509007;
inline constexpr std::int64_t kTabletPanelItemTag = 9503000;
// The scale panel's item of the Format menu.
inline constexpr std::int64_t kScalePanelItemTag = 9502000;
inline constexpr std::int64_t kFineScalePaletteItemTag = 9502001;
inline constexpr std::int64_t kTransferPanelItemTag = 9520000;
inline constexpr std::int64_t kBlendsPanelItemTag = 9512000;
inline constexpr std::int64_t kFontMapPanelItemTag = 9531000;
inline constexpr std::int64_t kGridSubmenuTag = 505000;
inline constexpr std::int64_t kSnapToGridItemTag = 505001;
inline constexpr std::int64_t kGridPanelItemTag = 9505001;
inline constexpr std::int64_t kSnapMajorGridItemTag = 9505002;
inline constexpr std::int64_t kShowMajorGridItemTag = 9505003;
inline constexpr std::int64_t kSnapMinorGridItemTag = 9505004;
inline constexpr std::int64_t kShowMinorGridItemTag = 9505005;
// Snapping the selection once to one grid.
inline constexpr std::int64_t kSnapSelectionMajorGridItemTag = 505006;
inline constexpr std::int64_t kSnapSelectionMinorGridItemTag = 505007;
inline constexpr std::int64_t kSoftSnapItemTag = 505008;
inline constexpr std::int64_t kSnapEndsItemTag = 505009;
inline constexpr std::int64_t kSnapGuidelinesItemTag = 505010;
inline constexpr std::int64_t kMarkCenterItemTag = 505011;
inline constexpr std::int64_t kSnapDrawingItemTag = 505014;
inline constexpr std::int64_t kArrangeSubmenuTag = 506000;
inline constexpr std::int64_t kArrangePaletteItemTag = 9506022;
// Align right, left, top, bottom, horizontal centres, vertical centres and centres, in tag order.
inline constexpr std::int64_t kAlignRightItemTag = 506001;
inline constexpr std::int64_t kMakeSameWidthItemTag = 506008;
inline constexpr std::int64_t kMakeSameHeightItemTag = 506009;
inline constexpr std::int64_t kMakeNaturalSizeItemTag = 506010;
// Distribute right edges, left edges, centres across, centres down, tops and bottoms, in tag order.
inline constexpr std::int64_t kDistributeSubmenuTag = 506011;
inline constexpr std::int64_t kDistributeRightEdgesItemTag = 506012;
inline constexpr std::int64_t kMakeRightToLeftItemTag = 506018;
inline constexpr std::int64_t kMakeBottomToTopItemTag = 506019;
inline constexpr std::int64_t kSpaceEdgesItemTag = 506020;
// The orient submenu: parallel, anti-parallel, perpendicular CCW and CW, then horizontal right and left,
// vertical up and down; the relative and absolute angle submenus, each of twelve angles in tag order.
inline constexpr std::int64_t kOrientSubmenuTag = 507000;
inline constexpr std::int64_t kOrientFirstItemTag = 507001;
inline constexpr std::int64_t kOrientRelativeSubmenuTag = 507009;
inline constexpr std::int64_t kOrientFirstRelativeItemTag = 507010;
inline constexpr std::int64_t kOrientAbsoluteSubmenuTag = 507022;
inline constexpr std::int64_t kOrientFirstAbsoluteItemTag = 507023;
// The ten Distribute Along commands, in the order of their reference codes.
inline constexpr std::int64_t kFirstDistributeAlongItemTag = 521001;
inline constexpr std::int64_t kAlignShadowAnglesItemTag = 506021;
inline constexpr std::int64_t kDistributeAlongSubmenuTag = 9521000;
inline constexpr std::int64_t kOrientParallelItemTag = 9521011;
inline constexpr std::int64_t kOrientAntiParallelItemTag = 9521012;
inline constexpr std::int64_t kOrientPerpendicularCCWItemTag = 9521013;
inline constexpr std::int64_t kOrientPerpendicularCWItemTag = 9521014;
inline constexpr std::int64_t kOrderNearestItemTag = 9521015;
inline constexpr std::int64_t kOrderUpDownItemTag = 9521016;
inline constexpr std::int64_t kOrderDownUpItemTag = 9521017;
inline constexpr std::int64_t kOrderLeftRightItemTag = 9521018;
inline constexpr std::int64_t kOrderRightLeftItemTag = 9521019;
inline constexpr std::int64_t kGroupSubmenuTag = 509000;
inline constexpr std::int64_t kGroupItemTag = 509001;
inline constexpr std::int64_t kUngroupItemTag = 509002;
inline constexpr std::int64_t kJoinItemTag = 509003;
inline constexpr std::int64_t kWeldItemTag = 509005;
inline constexpr std::int64_t kBindItemTag = 509006;
// Unweld has no number of its own in the scheme: it takes the next free item of the Group submenu.
inline constexpr std::int64_t kUnweldItemTag = 509007;
// Format ▸ Blend and Unblend, beside the Group submenu.
inline constexpr std::int64_t kBlendItemTag = 510000;
inline constexpr std::int64_t kUnblendItemTag = 511000;
inline constexpr std::int64_t kGroupEditSubmenuTag = 514000;
inline constexpr std::int64_t kGroupEditFreeItemTag = 9514001;
inline constexpr std::int64_t kGroupEditRigidItemTag = 9514002;
inline constexpr std::int64_t kGroupEditFixedItemTag = 9514003;
inline constexpr std::int64_t kGroupEditSolidItemTag = 9514004;
inline constexpr std::int64_t kInteractiveSubmenuTag = 515000;
inline constexpr std::int64_t kFirstInteractiveItemTag = 515001;
inline constexpr std::int64_t kLastInteractiveItemTag = 515008;
inline constexpr std::int64_t kLockSubmenuTag = 518000;
inline constexpr std::int64_t kLockMoveItemTag = 518001;
inline constexpr std::int64_t kLockDeleteItemTag = 518002;
inline constexpr std::int64_t kUnlockItemTag = 519000;
// The pins: length, centre and angle locks.
inline constexpr std::int64_t kPinSubmenuTag = 522000;
inline constexpr std::int64_t kLockLengthItemTag = 522003;
inline constexpr std::int64_t kLockCenterItemTag = 522004;
inline constexpr std::int64_t kLockAngleItemTag = 522005;
inline constexpr std::int64_t kImagesSubmenuTag = 523000;
inline constexpr std::int64_t kCropItemTag = 523001;
inline constexpr std::int64_t kFrameItemTag = 523002;
inline constexpr std::int64_t kClearColorItemTag = 523003;
// Titled by the selection: "Restore Cleared Colors", "Remove Frame", "Remove Crop" or "Remove ---".
inline constexpr std::int64_t kRemoveImageEffectItemTag = 523004;
inline constexpr std::int64_t kAutoCombineTextItemTag = 523008;
inline constexpr std::int64_t kCloakSubmenuTag = 9516000;
inline constexpr std::int64_t kCloakFirstItemTag = 7516001;
inline constexpr std::int64_t kCloakGuidelinesItemTag = 7516002;
inline constexpr std::int64_t kCloakLayerVerticesSubmenuTag = 9516004;
inline constexpr std::int64_t kCloakLayerGuidelinesSubmenuTag = 9516005;
inline constexpr std::int64_t kOutlineSubmenuTag = 9524000;
inline constexpr std::int64_t kOutlineDrawingItemTag = 9524001;
inline constexpr std::int64_t kOutlineLayersSubmenuTag = 9524002;
inline constexpr std::int64_t kOutlineThickerItemTag = 9524003;
inline constexpr std::int64_t kOutlineThinnerItemTag = 9524004;

// Tools menu.
inline constexpr std::int64_t kGraphicDetailsDrawerItemTag = 8601000;
inline constexpr std::int64_t kRulersItemTag = 8615000;
// The attribute panels' items; each is checked while its panel shows.
inline constexpr std::int64_t kStylePanelItemTag = 9602000;
inline constexpr std::int64_t kPatternsPanelItemTag = 9603000;
inline constexpr std::int64_t kDashesPanelItemTag = 9604000;
inline constexpr std::int64_t kArrowsPanelItemTag = 9605000;
inline constexpr std::int64_t kConnectorsPanelItemTag = 9606000;
inline constexpr std::int64_t kGradientFillPanelItemTag = 9607000;
inline constexpr std::int64_t kShadowPanelItemTag = 9608000;
inline constexpr std::int64_t kDimensionPanelItemTag = 9609000;
inline constexpr std::int64_t kRulerStylePanelItemTag = 9616000;
inline constexpr std::int64_t kAlignToGridPanelItemTag = 9618000;
inline constexpr std::int64_t kWallsPanelItemTag = 9619000;
inline constexpr std::int64_t kHatchPanelItemTag = 9622000;
inline constexpr std::int64_t kCrossOverPanelItemTag = 9620000;
inline constexpr std::int64_t kBrushesPanelItemTag = 9623000;
// The transform submenu's path rebuilds.
inline constexpr std::int64_t kTransformSubmenuTag = 611000;
// Shows or closes the transform/morph panel; its check mark follows the panel's window.
inline constexpr std::int64_t kTransMorphPanelItemTag = 611001;
// The flips of the selection, in the order of their flip codes.
inline constexpr std::int64_t kFirstFlipItemTag = 611002;
inline constexpr std::int64_t kConvertSubmenuTag = 612000;
inline constexpr std::int64_t kSeparateEffectsItemTag = 612007;
inline constexpr std::int64_t kDoubleVerticesItemTag = 611007;
inline constexpr std::int64_t kHalveVerticesItemTag = 611008;
inline constexpr std::int64_t kReversePathItemTag = 611009;
inline constexpr std::int64_t kSmoothPathItemTag = 611010;
inline constexpr std::int64_t kRoundPathItemTag = 611011;
inline constexpr std::int64_t kShapePathItemTag = 611012;
// The painting order of the selection: the graphics one by one, then as a block.
inline constexpr std::int64_t kStackingSubmenuTag = 613000;
inline constexpr std::int64_t kSendToFrontItemTag = 613001;
inline constexpr std::int64_t kSendToBackItemTag = 613002;
inline constexpr std::int64_t kSendForwardItemTag = 613003;
inline constexpr std::int64_t kSendBackwardItemTag = 613004;
inline constexpr std::int64_t kReverseOrderItemTag = 613005;
inline constexpr std::int64_t kSendSelectionFrontItemTag = 613006;
inline constexpr std::int64_t kSendSelectionBackItemTag = 613007;
inline constexpr std::int64_t kSendSelectionForwardItemTag = 613008;
inline constexpr std::int64_t kSendSelectionBackwardItemTag = 613009;
inline constexpr std::int64_t kFreeTransformSubmenuTag = 618000;
inline constexpr std::int64_t kFreeTransformOnOffItemTag = 618007;
// Shows or closes the free transform panel. Its own tag: every main-menu tag names one item.
inline constexpr std::int64_t kFreeTransformPanelItemTag = 618001;
inline constexpr std::int64_t kFilletSubmenuTag = 621000;
inline constexpr std::int64_t kAbstractFillItemTag = 621009;
// The boolean combinations of two closed graphics.
inline constexpr std::int64_t kUnionItemTag = 621001;
inline constexpr std::int64_t kDifferenceItemTag = 621002;
inline constexpr std::int64_t kIntersectionItemTag = 621003;
inline constexpr std::int64_t kFilletItemTag = 621004;
inline constexpr std::int64_t kChamferItemTag = 621005;
// In the Convert submenu, as their item number says.
inline constexpr std::int64_t kVectorGraphicItemTag = 612002;
inline constexpr std::int64_t kUnjoinItemTag = 612031;
inline constexpr std::int64_t kFilledShapeItemTag = 612032;
inline constexpr std::int64_t kHybridPathItemTag = 612033;
inline constexpr std::int64_t kAnnotationToBezierItemTag = 612003;
inline constexpr std::int64_t kTextToAnnotationItemTag = 612029;
inline constexpr std::int64_t kAnnotationToTextItemTag = 612030;
inline constexpr std::int64_t kWeldedBezierItemTag = 612008;
inline constexpr std::int64_t kJoinedBezierItemTag = 612078;
inline constexpr std::int64_t kRecentFilletsSubmenuTag = 621006;
inline constexpr std::int64_t kFreezeRecentFilletsItemTag = 621007;
inline constexpr std::int64_t kClearRecentFilletsItemTag = 621008;
inline constexpr std::int64_t kExtendStartItemTag = 621010;
inline constexpr std::int64_t kExtendEndItemTag = 621011;
inline constexpr std::int64_t kTrimStartItemTag = 621012;
inline constexpr std::int64_t kTrimEndItemTag = 621013;
inline constexpr std::int64_t kExtendSubmenuTag = 621020;
inline constexpr std::int64_t kTrimSubmenuTag = 621030;

// View menu.
// The tool palettes' items; each is checked while its palette shows.
inline constexpr std::int64_t kToolPaletteItemTag = 9701000;
inline constexpr std::int64_t kChartingItemTag = 9702000;
inline constexpr std::int64_t kTechnicalItemTag = 9703000;
inline constexpr std::int64_t kStellateItemTag = 9704000;
inline constexpr std::int64_t kMathematicalItemTag = 9705000;
inline constexpr std::int64_t kSelectionToolsItemTag = 9707000;
inline constexpr std::int64_t kZoomToolsItemTag = 9708000;
inline constexpr std::int64_t kUserToolsSubmenuTag = 9729000;
inline constexpr std::int64_t kQuickKeysItemTag = 9731000;
inline constexpr std::int64_t kHidePalettesItemTag = 711000;
inline constexpr std::int64_t kOverlapItemTag = 712000;
inline constexpr std::int64_t kOverlapOtherItemTag = 713000;
inline constexpr std::int64_t kWindowShadeSubmenuTag = 9714000;
inline constexpr std::int64_t kSavePaletteLayoutItemTag = 715000;
inline constexpr std::int64_t kLoadPaletteLayoutItemTag = 716000;
inline constexpr std::int64_t kRecentPaletteLayoutsSubmenuTag = 9718000;
inline constexpr std::int64_t kDrawersSubmenuTag = 9720000;
inline constexpr std::int64_t kToggleToolbarItemTag = 9721000;
inline constexpr std::int64_t kSaveToolbarLayoutItemTag = 9723000;
inline constexpr std::int64_t kRecentToolbarsSubmenuTag = 9724000;
inline constexpr std::int64_t kLoadToolbarLayoutItemTag = 9725000;
inline constexpr std::int64_t kSelectSubmenuTag = 9726000;
inline constexpr std::int64_t kSelectTouchItemTag = 9726001;
inline constexpr std::int64_t kSelectEncloseItemTag = 9726002;
inline constexpr std::int64_t kSelectFreeTouchItemTag = 9726003;
inline constexpr std::int64_t kSelectFreeEncloseItemTag = 9726004;
inline constexpr std::int64_t kSelectBackItemTag = 9726005;
inline constexpr std::int64_t kSelectFrontItemTag = 9726006;
inline constexpr std::int64_t kSelectSelectItemTag = 9726008;
inline constexpr std::int64_t kSelectDeselectItemTag = 726009;
inline constexpr std::int64_t kSelectAddItemTag = 726010;
inline constexpr std::int64_t kTouchDragSelectItemTag = 9726012;
inline constexpr std::int64_t kEncloseDragSelectItemTag = 9726013;
inline constexpr std::int64_t kToggleAttributesItemTag = 9728000;

// Window menu.
inline constexpr std::int64_t kPaletteToFrontSubmenuTag = 801000;

// The top-level menu a tag belongs to, as the tag of its title item (100000 to 900000); any other
// number for tags below 100,000.
constexpr std::int64_t menuOfTag(std::int64_t tag) {
    std::int64_t menu = tag - tag % 100000;
    // A class digit above the menu digit: keep the menu digit alone.
    if (menu > kHelpMenuTag)
        menu = tag % 1000000 - tag % 100000;
    return menu;
}

// Hands item to the validator of its menu (validators' velonmarValidateMenuItem … helpValidateMenuItem);
// an item of no menu is enabled.
template <typename Validators, typename Item>
bool validateByMenuOfTag(Validators& validators, const Item& item) {
    switch (menuOfTag(item.tag())) {
    case kVelonmarMenuTag:
        return validators.velonmarValidateMenuItem(item);
    case kFileMenuTag:
        return validators.fileValidateMenuItem(item);
    case kEditMenuTag:
        return validators.editValidateMenuItem(item);
    case kTextMenuTag:
        return validators.textValidateMenuItem(item);
    case kFormatMenuTag:
        return validators.formatValidateMenuItem(item);
    case kToolsMenuTag:
        return validators.toolsValidateMenuItem(item);
    case kViewMenuTag:
        return validators.viewValidateMenuItem(item);
    case kWindowMenuTag:
        return validators.windowsValidateMenuItem(item);
    case kHelpMenuTag:
        return validators.helpValidateMenuItem(item);
    default:
        return true;
    }
}
