/*
 * Writes a copy of graphics to a pasteboard and renders its pictures later, when another reader
 * asks for them. loadCopyPasteboardItem writes the record, attribute values and text at once, and
 * promises the TIFF, PDF and icon forms through a provider that keeps the record's bytes.
 * provideDataForType rebuilds graphics from those bytes, lends them a document, layer and
 * crossover lists, renders one type and takes the loans back. A separate list of pending
 * pasteboards lets the promises be resolved early, and expandToIncludeContainedText widens a
 * selection to what must travel with it.
 */
#include "canvas/view/ViewPasteboardPromises.h"

#include "canvas/VLDDocumentView.h"
#include "text/VLDEditTextView.h"

#include "canvas/commands/DeleteCommands.h"
#include "canvas/pasteboard/CanvasPasteboardHooks.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "canvas/pasteboard/VLDPasteMemory.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "effects/VLDCrossOver.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "model/GraphicMoving.h"
#include "model/VLDGraphic.h"
#include "model/VLDTextTarget.h"
#include "preferences/VLDCopyPastePref.h"
#include "shapes/PathBrush.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDBezierCrossOver.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTiffOutput.h"

#include "platform/AttributedString.h"
#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RichText.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

using platform::PlistValue;
using platform::Ref;

namespace {

using Data = std::vector<std::uint8_t>;
using Graphics = ViewPasteboardPromises::Graphics;

// Record data this short cannot hold a graphic; a promise asked of it renders nothing.
constexpr std::size_t kShortestRecordA = 5;

// A null list and a failed serialization both give nullopt, which callers treat as having no data
// to offer, so a type is left off the pasteboard rather than written empty.
std::optional<Data> serialized(const PlistValue& list, platform::PropertyListFormat format) {
    if (list.isNull())
        return std::nullopt;
    Data data;
    if (!platform::PropertyListSerialization::dataFromPropertyList(list, format, &data, nullptr))
        return std::nullopt;
    return data;
}

// The stored form of a value that is not a shared attribute value (annotation, dimension, crossover).
std::optional<Data> dataFromPesistentAttribute(const PlistValue& list) {
    return serialized(list, platform::PropertyListFormat::binary);
}

// Accepts null, so that callers can pass on the attribute of a graphic that has none.
std::optional<Data> binaryListOf(const VLDAttributeValue* value) {
    return value ? serialized(value->immutablePropertyList(), platform::PropertyListFormat::binary)
                 : std::nullopt;
}

// The attribute values a copy of one graphic offers to paste special, in the order they are written.
std::vector<std::pair<std::string_view, Data>> attributeData(const VLDGraphic& graphic) {
    std::vector<std::pair<std::string_view, Data>> written;
    // Skips values that gave no data, so the result lists just the types that paste special can
    // really use.
    const auto add = [&written](std::string_view type, std::optional<Data> data) {
        if (data)
            written.emplace_back(type, std::move(*data));
    };
    if (graphic.acceptsStyle())
        add(kGraphicStylePasteboardType, binaryListOf(graphic.graphicStyle().get()));
    if (graphic.acceptsAnnotation())
        add(kAnnotationPasteboardType, dataFromPesistentAttribute(graphic.annotationPropertyListForCopy()));
    if (graphic.acceptsDimension())
        add(kDimensionPasteboardType, dataFromPesistentAttribute(graphic.dimensionPropertyListForCopy()));
    if (graphic.acceptsFreeTransform()) {
        const std::optional<VLDAffineTrans> transform = graphic.graphicTransform();
        // An identity transform is left out: pasting it would change nothing, yet it would make
        // the copy appear to carry a transform.
        if (transform && transformIsNotIdentity(transform->transformStruct()))
            add(kTransformPasteboardType,
                serialized(affineTransformToPropertyList(&*transform), platform::PropertyListFormat::xml));
    }
    if (const auto* path = dynamic_cast<const VLDBezier*>(&graphic)) {
        // Accepting an attribute is not enough for paths: the arrow, brush or dash must also be in
        // use. A plain line therefore offers none of the three.
        if (path->acceptsArrow() && path->arrow() && path->arrow()->arrowIsOn())
            add(kArrowPasteboardType, binaryListOf(path->arrow().get()));
        // The brush is stored as an array with one entry, unlike the arrow and dashes, which are
        // written as their own property lists; a reader has to unwrap it.
        if (path->acceptsBrush() && path->brushIsOn())
            add(kBrushPasteboardType,
                serialized(
                    PlistValue::array({path->brush()->propertyListRepresentationWithArchiveStore(nullptr)}),
                    platform::PropertyListFormat::binary));
        if (path->acceptsDashes() && path->dashPattern() && path->dashPattern()->dash())
            add(kDashesPasteboardType, binaryListOf(path->dashPattern().get()));
    }
    if (graphic.acceptsCrossOver())
        add(kCrossoverPasteboardType, dataFromPesistentAttribute(graphic.crossOverPropertyListForCopy()));
    // From here on, what counts is whether the attribute is switched on, so the graphic's unused
    // gradient, pattern, hatch or shadow is not offered.
    if (graphic.gradientFillIsOn())
        add(kGradientFillPasteboardType, binaryListOf(graphic.gradientFill().get()));
    if (graphic.patternIsOn())
        add(kPatternPasteboardType, binaryListOf(graphic.graphicPattern().get()));
    if (graphic.hatchIsOn())
        add(kHatchPasteboardType, binaryListOf(graphic.graphicHatch().get()));
    if (graphic.shadowIsOn())
        add(kShadowPasteboardType, binaryListOf(graphic.graphicShadow().get()));
    return written;
}

// The paragraph and tab settings of a text graphic (of the edited selection while it is being edited).
std::vector<std::pair<std::string_view, Data>> textSettingsData(VLDGraphic& graphic) {
    std::vector<std::pair<std::string_view, Data>> written;
    // A graphic must provide both the text target and the link target interface; with one of them
    // missing there are no settings to write.
    const VLDTextTarget* text = graphic.textTargetInterface();
    if (text == nullptr || graphic.textLinkTargetInterface() == nullptr)
        return written;
    if (text->anyParagraph())
        if (std::optional<platform::PlistData> data = text->paragraphData())
            written.emplace_back(kParagraphPasteboardType, std::move(*data));
    if (text->anyTabs())
        if (std::optional<platform::PlistData> data = text->tabsData())
            written.emplace_back(kTabsPasteboardType, std::move(*data));
    return written;
}

} // namespace

// The provider closures share this pointer to the view instead of holding the view itself. They
// can outlive it on a pasteboard, and the destructor sets the shared pointer to null so that they
// find out.
ViewPasteboardPromises::ViewPasteboardPromises(VLDDocumentView& view)
    : view_(view), promiseTarget(std::make_shared<VLDDocumentView*>(&view)) {}

ViewPasteboardPromises::~ViewPasteboardPromises() {
    *promiseTarget = nullptr;
}

// ---- Filling the pasteboard

void ViewPasteboardPromises::loadCopyPasteboardItem(platform::Pasteboard& pasteboard,
                                                    const Graphics& graphics,
                                                    std::vector<std::string>* promised) {
    if (graphics.empty() || view_.document_ == nullptr)
        return;
    // Made before anything is written: if the record cannot be built, the pasteboard and promised
    // are left untouched.
    const std::optional<Data> recordA =
        view_.document_->pasteData().documentCopeePasteDataForGraphics(graphics);
    if (!recordA)
        return;
    const std::optional<std::string> text = stringCopeeContentWithGraphics(graphics);
    const Ref<const platform::AttributedString> richText = attributedStringCopeeContentWithGraphics(graphics);
    // Without copy settings there are no preferences. The record and the attributes are still
    // written then, but no text, TIFF or PDF; an icon can still be promised.
    CanvasCopySettings* settings = canvasCopySettings();
    const Ref<VLDCopyPastePref> preferences =
        settings ? settings->copyPastePref(text.has_value(), richText != nullptr) : nullptr;
    pasteboard.setData(*recordA, kCopyPasteboardType);
    // Each attribute type holds a single value, so attributes are written just for a copy of one
    // graphic; with several there would be no telling whose value to offer.
    if (graphics.size() == 1) {
        for (const auto& [type, data] : attributeData(*graphics.front()))
            pasteboard.setData(data, type);
        if (dynamic_cast<const VLDBezier*>(graphics.front().get()))
            if (const std::optional<Data> path =
                    view_.document_->pasteData().NSBezierDataForGraphics(graphics))
                pasteboard.setData(*path, kBezierPathPasteboardType);
        for (const auto& [type, data] : textSettingsData(*graphics.front()))
            pasteboard.setData(data, type);
    }
    if (richText && richText->length() > 0 && preferences &&
        preferences->richTextCopeePasteSpec()->includeCopy())
        pasteboard.setString(platform::rtfFromAttributedString(*richText), platform::kPasteboardTypeRTF);
    // The text is written as UTF-8, which holds every character our strings can.
    if (text && !text->empty() && preferences && preferences->plainTextCopeePasteSpec()->includeCopy())
        pasteboard.setString(*text, platform::kPasteboardTypeString);

    // An equation goes as its own PDF at once, and nothing is promised beside it.
    CanvasForeignContent* content = canvasForeignContent();
    // Requires a single graphic and an installed content hook. The return below leaves promised as
    // it was, so the caller sees no promises for an equation.
    if (const std::optional<Data> equation =
            graphics.size() == 1 && content ? content->equationPDFData(*graphics.front()) : std::nullopt) {
        pasteboard.setData(*equation, platform::kPasteboardTypePDF);
        return;
    }
    // The pictures the view renders, in the user's copy order.
    std::vector<std::string> types;
    // The user's list may name other types; the filter keeps the two that provideDataForType can
    // render, and keeps their order.
    if (preferences)
        for (const std::string& type : preferences->copeeTypesArray())
            if (type == platform::kPasteboardTypeTIFF || type == platform::kPasteboardTypePDF)
                types.push_back(type);
    if (anyRequiredIconsWithGraphics(graphics))
        types.emplace_back(kIconGraphicPasteboardType);
    // Appends to what the caller already has there, and needs promised to be non-null. It is
    // filled even when the types are few or none, before the provider is set.
    promised->insert(promised->end(), types.begin(), types.end());
    if (types.empty())
        return;
    // The closure keeps a copy of the record's bytes, not the graphics, so a picture asked for
    // later shows the drawing as it was at the time of the copy, whatever was edited since.
    pasteboard.setDataProvider(
        [target = promiseTarget, record = *recordA](std::string_view type) -> std::optional<Data> {
            // Read at each request, not at the copy: a view destroyed in between gives null here,
            // and the request is answered with nothing.
            VLDDocumentView* view = *target;
            return view ? view->pasteboardPromises().provideDataForType(record, type) : std::nullopt;
        },
        types);
}

// Keeps one entry for each pasteboard and holds a reference to it until
// pasteboardFinishedWithDataProvider removes the entry.
void ViewPasteboardPromises::registerPendingPasteboard(const Ref<platform::Pasteboard>& pasteboard,
                                                       const std::vector<std::string>& types) {
    for (PendingPasteboard& pending : pendingPasteboards)
        if (pending.pasteboard == pasteboard) {
            // A new copy to the same pasteboard replaces the earlier types instead of joining
            // them: TIFF and PDF followed by TIFF leaves TIFF alone.
            pending.types = types;
            return;
        }
    pendingPasteboards.push_back({pasteboard, types});
}

// Finds the entry by the pasteboard's address; one that was not registered is ignored.
void ViewPasteboardPromises::pasteboardFinishedWithDataProvider(const platform::Pasteboard& pasteboard) {
    const auto found = std::find_if(
        pendingPasteboards.begin(), pendingPasteboards.end(),
        [&](const PendingPasteboard& pending) { return pending.pasteboard.get() == &pasteboard; });
    if (found != pendingPasteboards.end())
        pendingPasteboards.erase(found);
}

// Has the promises rendered while the view can still do it. The entries are not removed here; that
// is left to pasteboardFinishedWithDataProvider.
void ViewPasteboardPromises::providePasteboardPendingData() {
    // A copy of the list: rendering may reach code that registers again.
    const std::vector<PendingPasteboard> pending = pendingPasteboards;
    // The copied entries hold their own references, so a pasteboard stays alive through the loop
    // even if its entry is removed from the member list meanwhile.
    for (const PendingPasteboard& entry : pending)
        if (!entry.types.empty())
            entry.pasteboard->resolvePromises();
}

// ---- Rendering promises

std::optional<Data> ViewPasteboardPromises::provideDataForType(const Data& recordA, std::string_view type) {
    // The bound is inclusive: 5 bytes render nothing, 6 are read.
    if (view_.document_ == nullptr || view_.controller_ == nullptr || recordA.size() <= kShortestRecordA)
        return std::nullopt;
    const Graphics graphics = view_.document_->pasteData().graphicsFromDocumentDictionary(
        view_.document_->pasteData().copeePasteDictionaryFromData(&recordA));
    if (graphics.empty())
        return std::nullopt;
    // The rebuilt graphics belong to no document, but building and drawing them asks for one. It
    // is taken away again before returning.
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->setGraphicDocument(view_.document_);
    // Dimensions measure at the scale of the layer they were copied from, which travels with them.
    Ref<VLDLayer> scaleLayer;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic->requireDimensionBuild())
            continue;
        // Created at the first dimension and then reused; a copy without dimensions makes no
        // layer.
        if (!scaleLayer) {
            scaleLayer = platform::make<VLDLayer>();
            scaleLayer->setLayerDoc(view_.document_);
        }
        // Starts from the default scale for each graphic, so that one without a traveling scale
        // does not measure at the scale of the dimension before it.
        Ref<VLDScale> scale = VLDScale::initDefaultDefault();
        if (graphic->travelingScaleDictionary().isDictionary())
            scale->loadPropertyListRepresentation(graphic->travelingScaleDictionary());
        scaleLayer->setVLDScale(std::move(scale));
        // The layer is attached just for the rebuild and detached straight after, because
        // scaleLayer is a local that ends with this call while the graphic holds a plain pointer
        // to it.
        graphic->setGraphicLayer(scaleLayer.get());
        graphic->rebuildForExportWithColorModification(VLDColorModification::noColorMod());
        // The rebuild can change the dimension's extent, and the bounds computed before it would
        // crop the picture.
        graphic->invalidateBounds();
        graphic->setGraphicLayer(nullptr);
    }
    // Copies are rendered outside any layer: a path with an automatic crossover jumps over the copies
    // before it.
    std::vector<VLDBezier*> crossing;
    // Runs after the dimensions are rebuilt. The paths given a list are remembered in crossing so
    // that exactly those are reset at the end.
    for (const Ref<VLDGraphic>& graphic : graphics) {
        auto* path = dynamic_cast<VLDBezier*>(graphic.get());
        if (path && path->hasCrossOverWithActiveBounds()) {
            loadOnCopeeGraphicsToCheck(*path, graphics);
            crossing.push_back(path);
        }
    }
    // Stays empty for a type not handled below. The branches assign instead of returning, so the
    // clean-up after them runs whether or not rendering succeeded.
    std::optional<Data> data;
    if (type == platform::kPasteboardTypeTIFF) {
        data = TIFFRepresentationForGraphics(graphics);
    } else if (type == platform::kPasteboardTypePDF) {
        CanvasCopySettings* settings = canvasCopySettings();
        data = view_.document_->pdfDataWithGraphics(graphics, settings && settings->opaqueCopy());
    } else if (type == kBezierPathPasteboardType) {
        data = view_.document_->pasteData().NSBezierDataForGraphics(graphics);
    } else if (type == kIconGraphicPasteboardType) {
        data = view_.document_->pasteData().iconImageDataForGraphics(graphics);
    }
    // Undoes the loans: the crossovers let go of the copies they were given, then the copies let
    // go of the document.
    for (VLDBezier* path : crossing)
        path->crossOver()->setOnCopeeGraphicsToCheck({});
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->setGraphicDocument(nullptr);
    return data;
}

std::optional<Data> ViewPasteboardPromises::TIFFRepresentationForGraphics(const Graphics& graphics) {
    if (graphics.empty() || view_.document_ == nullptr)
        return std::nullopt;
    // The picture is as large as what the graphics paint, not their geometric frames; nothing
    // visible means no picture.
    const platform::Rect bounds = view_.document_->graphicBounds().visibleBoundsForGraphics(graphics);
    if (platform::isEmptyRect(bounds))
        return std::nullopt;
    CanvasCopySettings* settings = canvasCopySettings();
    // Without copy settings the resolution is one pixel to a point, which makes factor 1.
    const double dpi =
        settings ? static_cast<double>(settings->copyPastePref().copyDPI()) : platform::kPointsPerInch;
    const double factor = dpi / platform::kPointsPerInch;
    // Rounded up so that the last partial pixel is kept: at 144 dpi, with 72 points to the inch,
    // factor is 2, and bounds 100.25 points wide need 200.5 pixels, so 201.
    const int wide = static_cast<int>(std::ceil(bounds.size.width * factor));
    const int high = static_cast<int>(std::ceil(bounds.size.height * factor));
    if (wide <= 0 || high <= 0)
        return std::nullopt;
    // Four 8-bit samples for each pixel, packed together, make a row 4 * wide bytes long: 804 for
    // a width of 201.
    const Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        wide, high, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 4 * wide);
    if (!bitmap)
        return std::nullopt;
    {
        // The inner block ends the context's life before the bitmap is read into an image.
        const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        if (!context)
            return std::nullopt;
        context->setTarget(platform::DrawingTarget::offscreen);
        // Sizes in the context are in its own units, each device pixels wide, so pixel sizes are
        // divided by it. The white fill happens before the transform is set, starts at 0, 0 and
        // reaches 2 units beyond the far edges so that no edge pixel stays transparent.
        const double device = context->deviceScale();
        if (settings && settings->opaqueCopy())
            context->fillRect(platform::makeRect(0, 0, wide / device + 2, high / device + 2),
                              *platform::Color::white());
        // Translation comes first, then scaling. With the bounds at (30, 40), factor 2 and device
        // 1, the point (35, 40) moves to (5, 0) and lands on (10, 0); scaling first would put it
        // at (40, 40).
        platform::AffineTransform place =
            platform::AffineTransform::translation(-bounds.origin.x, -bounds.origin.y);
        place.appendTransform(platform::AffineTransform::scaling(factor / device, factor / device));
        context->concatenate(place);
        // Drawn in the order given, so later graphics cover earlier ones.
        for (const Ref<VLDGraphic>& graphic : graphics)
            graphic->drawWithRect(*context, bounds, VLDColorModification::noColorMod(), true);
        // Drawing may still be queued in the context; it has to reach the bitmap before the image
        // is made from it.
        context->flushGraphics();
    }
    const Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(bitmap);
    Data tiff = tiffDataInColorSpace(*image, nullptr, VLDTiffTarget::rgba, true, factor, factor);
    // Empty output is reported as no data, so the promise is not answered with an empty picture.
    if (tiff.empty())
        return std::nullopt;
    return tiff;
}

// ---- What a copy takes

ViewPasteboardPromises::Graphics
ViewPasteboardPromises::expandToIncludeContainedText(const Graphics& graphics) const {
    Graphics result = graphics;
    // Told apart by a set: a large selection of shapes holding texts would search itself for each text.
    std::unordered_set<const VLDGraphic*> held;
    held.reserve(graphics.size());
    for (const Ref<VLDGraphic>& graphic : graphics)
        held.insert(graphic.get());
    // Walks the argument while appending to result, so the loop is not disturbed by its own
    // additions. A text found this way is not searched for a text of its own.
    for (const Ref<VLDGraphic>& graphic : graphics) {
        VLDGraphic* text = graphic->textContained();
        // The insert fails for a text already selected beside its shape, so the pair is copied as
        // one shape and one text.
        if (text != nullptr && held.insert(text).second)
            result.push_back(Ref<VLDGraphic>::retaining(text));
    }
    // Runs after the contained texts are added, so links between those texts are considered as
    // well.
    result = view_.selectionDrag_.includeBridgedTextLinks(result);
    // A link path goes only with both of its texts.
    std::unordered_set<const VLDGraphic*> all;
    all.reserve(result.size());
    for (const Ref<VLDGraphic>& graphic : result)
        all.insert(graphic.get());
    // Tests against the set taken before anything is erased. With texts A and B joined by link L,
    // a copy of A and L alone loses L; with B included, L stays. Graphics that are not link paths
    // are kept.
    std::erase_if(result, [&all](const Ref<VLDGraphic>& graphic) {
        const auto* ends = dynamic_cast<const GraphicTextLinkEnds*>(graphic.get());
        if (ends == nullptr || !graphic->isTextLinkPath())
            return false;
        const VLDGraphic* first = ends->targetGraphicOForSpot(0);
        // A link with an end attached to nothing is dropped like one whose text is not in the
        // copy.
        if (first == nullptr || all.count(first) == 0)
            return true;
        const VLDGraphic* second = ends->targetGraphicOForSpot(1);
        return second == nullptr || all.count(second) == 0;
    });
    return result;
}

// The first graphic with a text target decides alone: if it has no contents the answer is nullopt,
// and later texts are not tried. Texts of several graphics are not joined.
std::optional<std::string>
ViewPasteboardPromises::stringCopeeContentWithGraphics(const Graphics& graphics) const {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic->hasTextTarget())
            continue;
        const Ref<const platform::AttributedString> contents = graphic->vldContents();
        if (!contents)
            return std::nullopt;
        return contents->utf8String();
    }
    return std::nullopt;
}

// Picks the same graphic as the plain text does, but a group gives null here even when it has a
// text target. Such a copy can offer plain text without rich text.
Ref<const platform::AttributedString>
ViewPasteboardPromises::attributedStringCopeeContentWithGraphics(const Graphics& graphics) const {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic->hasTextTarget())
            continue;
        const VLDTextTarget* text = graphic->textTargetInterface();
        return text && graphic->asGroup() == nullptr ? text->textContents() : nullptr;
    }
    return nullptr;
}

// One graphic that needs an icon is enough for the icon type to be promised for the whole copy; an
// empty list needs none.
bool ViewPasteboardPromises::anyRequiredIconsWithGraphics(const Graphics& graphics) const {
    return std::any_of(graphics.begin(), graphics.end(),
                       [](const Ref<VLDGraphic>& graphic) { return graphic->requiresImageIcon(); });
}
