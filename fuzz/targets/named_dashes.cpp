// The list file "Dashes.plist": whatever it holds, only named, dashed patterns are kept, and every kept
// pattern's menu picture stays inside the picture with a bounded number of dashes. The same bytes dropped
// on a dash view are taken only as a dashed pattern of two lengths or more.
#include "FuzzTarget.h"

#include "attributes/VLDDashPattern.h"
#include "panels/VLDDashFunctions.h"
#include "panels/VLDDashView.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDNamedListFiles.h"

#include "platform/BezierPath.h"
#include "platform/Image.h"
#include "platform/PropertyListSerialization.h"

#include <algorithm>

namespace {

// Stroking pictures costs; the first few check the drawing, the paths check them all.
constexpr std::size_t kDrawnPictures = 4;
// Two elements per dash, and the picture stops after a bounded number of dashes.
constexpr int kMaxPictureElements = 2 * 400;

} // namespace

VELONMAR_FUZZ_TARGET(named_dashes) {
    static const platform::Ref<VLDDashView> view =
        platform::make<VLDDashView>(platform::makeRect(0, 0, 260, 0));
    const platform::PlistData dropped(data.begin(), data.end());
    if (view->dragOperationForData(&dropped, false) != platform::DragOperation::none) {
        platform::PlistValue list;
        fuzz::check(platform::PropertyListSerialization::propertyListFromData(data, &list, nullptr, nullptr),
                    "a drop taken is a property list");
        const platform::Ref<const VLDDashPattern> pattern = VLDDashPattern::withImmutablePropertyList(list);
        fuzz::check(pattern->dash() && pattern->countDash() > 1, "a drop taken is dashed with two lengths");
    }
    platform::PlistValue root;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &root, nullptr, nullptr))
        return;
    const platform::PlistArray entries = namedListEntries(root);
    fuzz::check(entries.size() <= kMaxNamedListEntries, "a file gives at most a list's worth of entries");
    const std::vector<platform::Ref<const VLDDashPattern>> named = namedDashPatternsWithEntries(entries);
    double longest = 0;
    for (const platform::Ref<const VLDDashPattern>& pattern : named) {
        fuzz::check(pattern->dash() && pattern->nameDash() && !pattern->nameDash()->empty(),
                    "only named, dashed patterns are kept");
        longest = std::max(longest, pattern->totalDashLength());
    }
    for (std::size_t i = 0; i < named.size(); ++i) {
        const platform::Ref<platform::BezierPath> path = VLDDashesPanel::menuPathWithDash(*named[i], longest);
        if (!path)
            continue;
        fuzz::check(path->elementCount() <= kMaxPictureElements, "a picture has a bounded number of dashes");
        for (int element = 0; element < path->elementCount(); ++element) {
            const double x = path->elementEndPoint(element).x;
            fuzz::check(x >= 0 && x <= VLDDashesPanel::kMenuPictureWidth,
                        "a picture's dashes stay inside it");
        }
        if (i < kDrawnPictures)
            VLDDashesPanel::menuImageWithDash(*named[i], longest);
    }
}
