#include "exchange/svg/reader/VLDSVGTextPaintOrder.h"

#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/TextAttributes.h"

#include <algorithm>
#include <utility>
#include <vector>

using platform::Ref;

namespace {

using StrokeWidths = std::vector<std::pair<platform::Range, double>>;

// The ranges of text and their stroke widths: negative fills and strokes, positive strokes only, none
// (0) fills only.
StrokeWidths strokeWidths(const platform::AttributedString& text) {
    StrokeWidths widths;
    text.enumerateAttribute(platform::kStrokeWidthAttributeName, platform::makeRange(0, text.length()),
                            [&](const platform::AttributeValue* value, platform::Range range) {
                                widths.emplace_back(range, value ? value->number() : 0.0);
                            });
    return widths;
}

// text, whose runs have widths, painting only its strokes (stroke) or only its fills, laid out as before:
// a run that has nothing to paint is clear.
Ref<platform::MutableAttributedString> paintingOnly(const platform::AttributedString& text,
                                                    const StrokeWidths& widths, bool stroke) {
    const Ref<platform::MutableAttributedString> part = text.mutableCopy();
    for (const auto& [range, width] : widths) {
        const bool nothing = stroke ? width == 0 : width > 0;
        if (nothing) {
            part->addAttribute(platform::kForegroundColorAttributeName, platform::Color::clear(), range);
            part->removeAttribute(platform::kStrokeWidthAttributeName, range);
        } else if (width < 0) {
            if (stroke)
                part->addAttribute(platform::kStrokeWidthAttributeName, -width, range);
            else
                part->removeAttribute(platform::kStrokeWidthAttributeName, range);
        }
    }
    return part;
}

} // namespace

Ref<VLDGraphic> svgTextStrokedFirst(const Ref<VLDGraphic>& graphic,
                                    const std::function<void(VLDGraphic&)>& tagGraphic) {
    if (auto* group = graphic->asGroup()) {
        std::vector<Ref<VLDGraphic>> members;
        for (const Ref<VLDGraphic>& member : group->groupArray())
            members.push_back(svgTextStrokedFirst(member, tagGraphic));
        group->setGroupArray(std::move(members));
        return graphic;
    }
    auto* area = dynamic_cast<VLDTextArea*>(graphic.get());
    if (!area || !area->vldContents())
        return graphic;
    const Ref<const platform::AttributedString> text = area->vldContents();
    // Only a text some run of which both fills and strokes paints in two.
    const StrokeWidths widths = strokeWidths(*text);
    if (std::none_of(widths.begin(), widths.end(), [](const auto& run) { return run.second < 0; }))
        return graphic;
    const Ref<VLDGraphic> strokes = graphic->copy();
    auto* strokeArea = dynamic_cast<VLDTextArea*>(strokes.get());
    if (!strokeArea)
        return graphic;
    strokeArea->setVLDContents(paintingOnly(*text, widths, true));
    tagGraphic(*strokes);
    area->setVLDContents(paintingOnly(*text, widths, false));
    const Ref<VLDGroup> both = platform::make<VLDGroup>();
    both->setGroupEdit(kGroupEditFixed);
    both->setGroupArray({strokes, graphic});
    return both;
}
