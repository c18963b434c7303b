// A path dropped or pasted on an arrow shape editor ("com.tobrenn.dragndrop.bezierpath"): what is
// accepted has two or more elements, no more than the editors take, and finite points only, and it
// writes and reads back as the same path.
#include "FuzzTarget.h"

#include "panels/VLDArrowShapeView.h"

#include "platform/BezierPath.h"

VELONMAR_FUZZ_TARGET(arrow_path_drop) {
    const platform::Ref<platform::BezierPath> path = VLDArrowShapeView::pathWithBezierData(data);
    if (!path)
        return;
    fuzz::check(path->elementCount() >= 2 &&
                    path->elementCount() <= VLDArrowShapeView::kMaxTransferredPathElements &&
                    path->hasOnlyFinitePoints(),
                "an accepted path is within the editors' limits");
    const std::optional<VLDArrowShapeView::Data> written = VLDArrowShapeView::NSBezierDataForPath(path.get());
    fuzz::check(written.has_value(), "an accepted path can be written");
    const platform::Ref<platform::BezierPath> back = VLDArrowShapeView::pathWithBezierData(*written);
    fuzz::check(back && *back == *path, "an accepted path reads back the same");
}
