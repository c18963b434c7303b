#pragma once

#include "attributes/VLDAttributeValue.h"
#include "foundation/VLDAffineTrans.h"
#include "model/VLDGraphic.h"

#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDAlphaImgMask;
class VLDDashPattern;
class VLDGraphicStyle;
class VLDImageMask;
class VLDTextArea;
template <typename Owner> struct VLDStoredField;
namespace platform {
class BezierPath;
class BitmapImageRep;
class Image;
class Timer;
} // namespace platform

// Instant alpha: the tolerance per unit of drag fraction, and the smallest tolerance.
inline constexpr double kInstantAlphaTolerancePerFraction = 540;
inline constexpr std::uint64_t kInstantAlphaMinTolerance = 2;
// The stored key of an image graphic's union mask.
inline constexpr std::string_view kImageAlphaMaskKey = "AlphaMask";
// Alpha of the pixels in a running pick's mask, shown half clear over the contrast tint.
inline constexpr std::uint8_t kInstantAlphaPreviewAlpha = 140;

// The colour-mapping pair of an image graphic's picture, [display title, picture data], carried where
// other graphics carry their styles.
class VLDImageColorPair : public VLDAttributeValue {
public:
    static constexpr std::string_view kClassName = "VLDImageColorPair";
    explicit VLDImageColorPair(platform::PlistValue pair) : pair_(std::move(pair)) {}
    const platform::PlistValue& pair() const { return pair_; }
    // The pair's first entry; empty when it has none.
    std::string title() const;

    std::string_view className() const override { return kClassName; }
    platform::PlistValue propertyListRepresentation() const override { return pair_; }
    bool targetMatches(const VLDArchiveHash& other) const override;
    unsigned hashIndex() const override { return 0; }

private:
    platform::PlistValue pair_;
};

// How an image graphic's picture combines with what lies beneath it; the numbers are the stored and
// drawn compositing codes (12 has no name).
inline constexpr std::uint32_t kCompositeClear = 0;
inline constexpr std::uint32_t kCompositeSourceOver = 2;
inline constexpr std::uint32_t kCompositePlusLighter = 13;

// A raster picture placed in a drawing: a pasted or imported bitmap, or the rendering of another graphic.
// The picture fills the rectangle (image point, image size in points) of its own image space, which the
// combined transform maps onto the canvas; moving, resizing, flipping and free transforms change only
// that transform. The source data the picture was decoded from is kept, so saving writes it back as it
// came. Everything runs on the main thread except reading, which a background load may do on a graphic
// no other thread sees yet.
class VLDImage : public VLDGraphic {
public:
    static constexpr std::string_view kClassName = "VLDImage";

    // No picture, the identity transform, source-over at full opacity, a line-less default style.
    VLDImage();
    ~VLDImage() override;

    // A new image graphic showing graphic's picture over its visible bounds and keeping a copy of it as
    // its source; a bare one (no picture, no source) for a graphic 3 points or less wide or high.
    static platform::Ref<VLDImage> imageWithGraphic(const VLDGraphic& graphic);
    // A new image graphic showing a copy of image stretched over frame, made again from its stored form
    // so that what joins a drawing is what a save writes and reads back; null for an invalid image.
    static platform::Ref<VLDImage> imageShowingImage(const platform::Image& image, const platform::Rect& frame);
    // A group's picture as an image graphic of the group's drawing, made from its stored form and keeping
    // a copy of the group as its source; null outside a drawing for a group 0.01 wide or high or less.
    static platform::Ref<VLDGraphic> imageWithGroupPicture(const VLDGraphic& group);
    // The picture of a text area's text (on its fill when it fills), laid out and drawn by the text area
    // itself; null for empty text. A shadow widens the picture, and bounds (may be null) moves and grows
    // with it.
    static platform::Ref<platform::Image> makeTextImageWithVLDTextArea(const VLDTextArea& textArea,
                                                                       platform::Rect* bounds);

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    bool isImage() const override { return true; }
    platform::Ref<VLDGraphic> copy() const override;

    // Content
    const platform::Ref<platform::Image>& image() const { return picture; }
    void setImage(platform::Ref<platform::Image> image);
    // Sets the picture with its undo (no action name): the old one goes back on undo.
    void withUndoSetImage(platform::Ref<platform::Image> image);
    // A new picture that keeps the top-left corner of the geometric bounds and takes its own size.
    void replaceImage(platform::Ref<platform::Image> image) override;
    platform::Ref<platform::Image> graphicImage() const override { return picture; }
    // The source file bytes the picture was decoded from; null when the picture exists only as pixels.
    // Copies and undo share the bytes.
    const std::shared_ptr<const platform::PlistData>& imageData() const { return sourceData; }
    void setImageData(std::shared_ptr<const platform::PlistData> data) { sourceData = std::move(data); }
    // Decodes the source data into the picture and fits it into the bounds it had (a picture that
    // decodes to another point size keeps the saved size and place). Data no bitmap can be read from
    // leaves no picture.
    virtual void buildImageFromImageData();
    // Takes a decoded picture, making sure it holds a bitmap.
    void loadImageWithUnarchivedObject(platform::Ref<platform::Image> image);
    // While a store is read, a picture decoded once per stored bytes and kind of decoding: each image
    // gets a picture of its own over the same bitmaps, as copies of an image share theirs. Without a
    // store, decode's own result.
    platform::Ref<platform::Image>
    decodedOnce(const std::shared_ptr<const platform::PlistData>& data, std::string_view kind,
                const std::function<platform::Ref<platform::Image>()>& decode) const;
    // The platform's cache advice for pictures outside RGB; kept as a flag, read by nothing else yet.
    void checkCacheLock();
    bool imageNeverCached() const { return neverCache; }
    void setImageNeverCached() { neverCache = true; }
    // The picture's size in points; image graphics drawn from vector data answer their page's size.
    virtual platform::Size sourceImageSize() const;

    // Converting back: the source graphic (converted to the class when it is of another), carrying the
    // image's transform; graphics that cannot take that transform are converted for it first. Nothing
    // without a source graphic.
    bool acceptsConvertToClass(std::string_view targetClass) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view targetClass) const override;
    std::vector<platform::Ref<VLDGraphic>>
    prepareArrayForTransform(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    // The shadow as a path graphic of its own, filled with the shadow colour and drawing no line; nothing
    // with the shadow off.
    std::vector<platform::Ref<VLDGraphic>> separateShadow() override;

    const platform::Ref<VLDGraphic>& sourceGraphic() const { return source; }
    void setSourceGraphic(platform::Ref<VLDGraphic> graphic) { source = std::move(graphic); }
    platform::Point imagePoint() const { return point; }
    void setImagePoint(platform::Point p) { point = p; }
    std::uint32_t compositeOperation() const { return composite; }
    void setCompositeOperation(std::uint32_t code) { composite = code; }
    // Opacity 0…1, not clamped.
    double imageFraction() const { return fraction; }
    void setImageFraction(double value) { fraction = value; }
    std::int64_t currentFrame() const { return frame; }
    void setCurrentFrame(std::int64_t value) { frame = value; }
    bool animateImage() const { return animate; }
    void setAnimateImage(bool value) { animate = value; }
    // Frames of a picture decoded from a file of several (an animated GIF): the graphic shows its current
    // frame and, with animation on, steps through them on a one-shot timer of the main run loop. A
    // picture of no such file has no frames: frame numbers stay 0 and no timer starts.
    std::size_t numberOfFrames() const;
    // The current frame's duration in seconds; 0 without frames.
    double frameDuration() const;
    // Sets the current frame's duration; nothing without frames, or for a duration of no time (0, below
    // 0 or not finite).
    void setFrameDuration(double seconds);
    // Frame n, out of range wrapped (past the last to the first, before the first to the last) or
    // clamped; 0 with fewer than 2 frames. Then syncFrame.
    void checkAndSetCurrentFrame(std::int64_t n, bool wrap);
    // Shows the current frame and starts or stops the timer as animation is on or off; nothing without
    // frames. Drawing runs it at every pass.
    void syncFrame();
    void checkAnimate();
    // The timer's step: the next frame (after the last the first), and the next timer while animation
    // is on.
    void animateToNextFrame();
    void stopAnimateTimer();
    bool animateTimerPending() const { return animateTimer != nullptr; }
    const std::optional<std::string>& xlinkReference() const { return xlink; }
    void setXlinkReference(std::optional<std::string> reference) { xlink = std::move(reference); }
    // Image space to canvas; the graphic transform of the base class is this transform.
    const VLDAffineTrans& combinedTransforms() const { return combined; }
    void setCombinedTransforms(const VLDAffineTrans& transform) { combined = transform; }
    std::optional<VLDAffineTrans> graphicTransform() const override { return combined; }
    void setGraphicTransform(std::optional<VLDAffineTrans> value) override;

    platform::Ref<const VLDDashPattern> dashPattern() const override;
    void setDashPattern(platform::Ref<const VLDDashPattern> value) override;

    // Compositing names: the stored ones, localised for menus; "NA" for a code without a name, code 2
    // for a name that matches none.
    static std::string compositeOperationName(std::uint32_t code, bool localize);
    static std::uint32_t compositeOperationFromString(std::string_view name, bool localize);
    static const std::vector<std::string>& compositeOperationNameStrings();

    // Geometry: the picture's rectangle mapped through the combined transform.
    platform::Rect generateHiddenBounds() const override;
    platform::Rect generateVisibleBounds() const override;
    // The picture's rectangle on the canvas, closed.
    platform::Ref<platform::BezierPath> imageOutlinePath() const;
    void transformGraphic(const VLDAffineTrans& transform) override;
    void prependTrans(const VLDAffineTrans& transform);
    void moveBy(platform::Point vector) override;
    // Applies transform to the canvas about hold, after what the combined transform does already.
    void scaleImage(const platform::AffineTransform& transform, platform::Point hold);
    // The picture's size as the canvas shows it.
    platform::Size reportingSize() const;
    platform::Ref<platform::BezierPath> flowAroundPathFilled(bool* filled) const override;
    std::size_t nSnappingPoints() const override { return 9; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;

    // Knobs and resizing: the picture scales so that its bounds become the dragged rectangle, mirrored
    // past the opposite side; with Command a corner drag may not leave a side below 7 handle widths.
    platform::Point pointForKnob(std::int64_t knob) const override;
    bool pointInKnob(platform::Point point, std::int64_t knob) const;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    bool editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const override {
        return rectBoundsEditKnob(knob, nodes, conflict);
    }
    void checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) override;

    // Drawing: the shadow, the border behind, the fill, the picture, the hatch and the border in front;
    // in outline mode a box with its diagonals only.
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    // Draws as drawWithRect does with shown in place of the picture at the given opacity (shown may be
    // null: no picture); the graphics drawn from vector data show their pages through it.
    void drawWithPicture(platform::GraphicsContext& context, const platform::Rect& rect,
                         const VLDColorModification& colorModification, bool toImage,
                         const platform::Ref<platform::Image>& shown, double opacity) const;
    // Draws a page of vector data opaque: the border behind, the fill, the page (drawn by drawPage in image
    // space, clipped to the frame when clipped), the hatch and the border in front; the frame is the
    // rectangle (image point, pageSize) on the canvas.
    void drawVectorPageOpaque(platform::GraphicsContext& context,
                              const VLDColorModification& colorModification, platform::Size pageSize,
                              bool clipped,
                              const std::function<void(platform::GraphicsContext&)>& drawPage) const;
    void imageDrawShadowWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                 const VLDColorModification& colorModification, bool toImage) const;
    platform::Rect imageShadowBounds() const;
    void clearEffects() override;
    // The shadow outline follows the geometry.
    void invalidateBounds() override;

    // Capabilities
    bool acceptsHatch() const override { return true; }
    bool acceptsShadow() const override { return true; }
    bool acceptsStyle() const override { return true; }
    bool acceptsSnap() const override { return true; }
    bool acceptsFreeTransform() const override { return true; }
    bool acceptsFlipWithFlipSpec(std::int32_t) const override { return true; }
    bool acceptsRotationTransform() const override { return true; }
    bool acceptsScalingTransform() const override { return true; }
    bool acceptsCenterLock() const override { return true; }
    bool acceptsDashes() const override;
    bool acceptsTextInsert() const override { return !graphicContainsText(); }
    // Whether frames can advance: a picture of several frames.
    virtual bool acceptsAnimate() const;
    // Whether the picture's opacity and compositing may be changed.
    virtual bool acceptsComposition() const { return true; }
    bool acceptsInstantAlpha() const override { return true; }
    // A cleared area can be made opaque again: the unmasked picture is kept and the union is cleared now.
    bool acceptsRemoveInstantAlpha() const override;
    bool property2ChangeAllowed() const override { return true; }
    void changeProperty2(std::string_view value, platform::Object*) override;
    std::optional<std::string> gPropertyForKey(std::string_view key) const override;
    bool hasContent(std::int32_t kind) const override;
    std::int32_t primaryContentMetric() const override;
    double metricForContent(std::int32_t kind) const override;
    std::optional<std::string> vldColorSpaceName() const override;
    // The picture's colours travel as one value holding the pair [target title, picture data]; the
    // style's colours are not mapped. Nothing without a picture.
    std::vector<platform::Ref<const VLDAttributeValue>> unmappedColorDictionaries() const override;
    std::optional<std::vector<platform::Ref<const VLDAttributeValue>>>
    mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const override;
    // The picture converts itself to the pair's space, is no longer cached, and the source data goes:
    // it no longer matches the pixels.
    void mapWithColorDictionaries(const std::vector<platform::Ref<const VLDAttributeValue>>& values) override;

    // Storage. Reading and the fillers may run on a background load.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    // Every form the picture's data is read from, whichever one the setting writes.
    bool readsStoredKey(std::string_view key) const override;
    void addImageArchiveToDictionary(platform::PlistDictionary* list) const;
    // The natural size and the current size, which "Make Natural Size" swaps.
    platform::PlistValue naturalProperties() const override;
    platform::PlistValue currentNaturalProperties() const override;
    void overlayProperties(const platform::PlistValue& properties) override;

    // Instant alpha: a pick clears a connected area of similar colour. The first pick keeps the picture
    // as the unmasked one and shows a working copy of its bitmap instead; the union of cleared areas is
    // saved with the unmasked picture and applied again on reading.
    // A drawing point in image points of the picture, rounded.
    void loadPixelAcross(std::uint64_t* across, std::uint64_t* down, platform::Point hitPoint) const;
    // The tolerance a drag fraction gives: 540 per unit, at least 2.
    static std::uint64_t instantAlphaTolerance(double fraction);
    // Starts a pick at a drawing point: seeds the 3 × 3 block there and clears it. No pick starts on a
    // picture of a layout without a working copy.
    void beginInstantAlphaWithPoint(platform::Point point);
    // Grows (or, for a smaller tolerance, rebuilds from the best held mask) the pick's mask to the
    // fraction's tolerance within one time slice of the run loop's clock, shows its pixels half clear and
    // answers whether growth at that tolerance is complete; false without a pick.
    bool iterateInstantAlpha(double fraction);
    // Clears the pick's pixels for good as the undoable "Clear Color" and adds them to the union.
    void endInstantAlphaSession();
    // Makes every cleared pixel opaque again as the undoable "Restore Color".
    void removeInstantAlpha();
    // Writes newSet into the alpha of mask's pixels, registering the exchange of the two as its undo.
    void swapImageMaskWithUndo(const platform::Ref<VLDImageMask>& mask, std::uint8_t newSet,
                               std::uint8_t oldSet);
    // Re-applies a stored "AlphaMask" over a working copy of the picture; nothing for a picture of another
    // layout.
    void loadImageMaskWithDictionary(const platform::PlistValue& list);
    const platform::Ref<VLDAlphaImgMask>& instantAlphaImageMask() const { return instantAlphaMask; }
    const std::vector<platform::Ref<VLDAlphaImgMask>>& heldAlphaImageMasks() const { return heldAlphaMasks; }
    const platform::Ref<VLDImageMask>& sumAlphaMask() const { return sumMask; }
    const platform::Ref<platform::Image>& maskBackingImage() const { return unmaskedPicture; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // Scales and moves the picture so that its bounds become before again, when they differ by more
    // than a point.
    void fitIntoBounds(const platform::Rect& before);

private:
    static std::span<const VLDStoredField<VLDImage>> storedFields();
    // A picture of size points drawn by draw, at the resolution graphics are rendered to images.
    static platform::Ref<platform::Image>
    renderedPicture(platform::Size size, const std::function<void(platform::GraphicsContext&)>& draw);
    platform::Rect imageRect() const;
    void buildImageShadowOutline() const;
    void loadImageFromDictionary(const platform::PlistValue& list);
    // The picture's working bitmap, or null when the picture is not one.
    platform::Ref<platform::BitmapImageRep> workingBitmap(bool* cmyk) const;
    void invalidateInView();
    // The union mask as saved: its pixels that are clear now; null while no union is active.
    platform::Ref<VLDImageMask> savedAlphaMask() const;
    void swapUndoRegistration(const platform::Ref<VLDImageMask>& mask, std::uint8_t newSet,
                              std::uint8_t oldSet);

    struct AnimationFrames;
    // The source data's frames, read on first use; null when it has none.
    AnimationFrames* animationFrames() const;
    void scheduleAnimateTimer();
    void showFrame(AnimationFrames& animation, std::size_t shown);

    platform::Ref<platform::Image> picture;
    std::shared_ptr<const platform::PlistData> sourceData;
    mutable std::shared_ptr<AnimationFrames> frames;
    mutable const platform::PlistData* framesReadFrom = nullptr;
    platform::Ref<platform::Timer> animateTimer;
    VLDAffineTrans combined;
    platform::Point point;
    std::uint32_t composite = kCompositeSourceOver;
    double fraction = 1;
    platform::Ref<VLDGraphic> source;
    std::int64_t frame = 0;
    bool animate = false;
    bool neverCache = false;
    platform::Ref<const VLDDashPattern> dashes;
    std::optional<std::string> xlink;
    // Instant alpha: the running pick's mask, the masks it set aside as the tolerance went down, the
    // picture before the first pick and the union of cleared areas. None is copied with the graphic.
    platform::Ref<VLDAlphaImgMask> instantAlphaMask;
    std::vector<platform::Ref<VLDAlphaImgMask>> heldAlphaMasks;
    platform::Ref<platform::Image> unmaskedPicture;
    platform::Ref<VLDImageMask> sumMask;
    // The outline that casts the shadow, and its style; rebuilt after every change.
    mutable platform::Ref<platform::BezierPath> shadowOutline;
    mutable platform::Ref<const VLDGraphicStyle> shadowOutlineStyle;
};

// The graphic classes of the images, and the base graphic's conversion to an image; at start-up.
void registerImageGraphicClasses();

// Dictionaries that the document's import operations describe a bitmap file with, for the graphic
// factory to build. fillImageGraphicPropertyList and fillBitmapImageEntries do nothing to a null list.
void fillImageGraphicPropertyList(platform::PlistDictionary* list, const std::vector<std::uint8_t>* data,
                                  const VLDAffineTrans* transform, double x, double y);
void fillBitmapImageEntries(platform::PlistDictionary* list, const std::vector<std::uint8_t>* data,
                            const platform::Rect& rect);
void fillBitmapImagePropertyList(platform::PlistDictionary* list, const std::vector<std::uint8_t>& data,
                                 const platform::Rect& rect);
