#!/usr/bin/env bash
# Runs check-layering over small trees made for each case and checks that it passes or fails as the case
# says: an include down or sideways passes; one up, one from a folder with no floor, or a call of the
# application delegate's statics below src/app/ fails, as does a hook header not named ...Hooks, a header
# holding two hook interfaces, a new setter of a process-wide source or other installer of a process-wide
# std::function, and a header outside the graphic classes that includes the graphic base's.
set -euo pipefail
script="$(cd "$(dirname "$0")/.." && pwd)/scripts/check-layering"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expected|file|line written into it
cases=(
    'pass|src/model/A.cpp|#include "foundation/B.h"'
    'pass|src/tools/A.cpp|#include "panels/B.h"'
    'pass|src/panels/ui/A.cpp|#include "window/B.h"'
    'pass|src/tools/A.cpp|// Not VLDAppDelegate::shared(), the services instead.'
    'fail|src/model/A.cpp|#include "text/B.h"'
    'fail|src/document/A.h|#include "canvas/B.h"'
    'pass|src/canvas/A.cpp|#include "canvas/grids/B.h"'
    'fail|src/panels/ui/A.cpp|#include "app/B.h"'
    'fail|src/newfolder/A.cpp|#include "platform/B.h"'
    'fail|src/tools/A.cpp|    VLDAppDelegate::shared();'
    'pass|src/canvas/CanvasHooks.h|// What the view asks of the window.'
    'pass|src/platform/qt/ViewHost.h|// The platform keeps its own words.'
    'fail|src/canvas/CanvasLinks.h|// What the view asks of the window.'
    'fail|src/window/WindowPeers.h|// What the window asks of the palettes.'
    'fail|src/canvas/A.h|class AHooks {\n};\nclass BHooks : public CHooks {\n};'
    'pass|src/canvas/A.h|class BHooks;\nclass AHooks {\n};'
    'fail|src/panels/A.h|    static void setFrontDrawingSource(std::function<int()> source);'
    'fail|src/app/A.h|void setOrderedThingsSource(std::function<int()> source);'
    'pass|src/window/A.h|    void setZoomSource(std::function<void(double)> zoom) { this->zoom = zoom; }'
    'fail|src/platform/Screen.h|    static void setScreenFramesSource(std::function<std::vector<Rect>()> source);'
    'fail|src/panels/VLDPanel.h|    static void setMainWindowDocumentSource(std::function<VLDDocument*()> source);'
    'fail|src/shapes/A.h|    static void installWallsPanelSync(std::function<void()> sync);'
    'fail|src/app/A.h|using FaceMaker = std::function<int()>;\nclass A {\n    static void setFaceMaker(FaceMaker maker);\n};'
    'fail|src/shapes/A.h|void setPathPieceTagger(std::function<void(int)> tagger);'
    'pass|src/app/A.h|void install(Router& router, const std::function<int()>& resolve);'
    'pass|src/window/A.h|    void setChangeHandler(std::function<void()> handler) { changed = std::move(handler); }'
    'fail|src/tools/VLDQuickKeys.h|void setQuickKeyTable(std::function<int()> table);'
    'pass|src/tools/QuickKeyTableHooks.h|void installQuickKeyTableHooks(QuickKeyTableHooks* hooks);'
    'pass|src/shapes/A.h|#include "model/VLDGraphic.h"'
    'pass|src/canvas/A.cpp|#include "model/VLDGraphic.h"'
    'pass|tests/model/A.h|#include "model/VLDGraphic.h"'
    'fail|src/canvas/A.h|#include "model/VLDGraphic.h"'
    'fail|tests/canvas/A.h|#include "model/VLDGraphic.h"'
)

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r expected file text <<<"$entry"
    tree="$work/tree"
    rm -rf "$tree"
    for folder in platform foundation model text document canvas window tools panels app; do
        mkdir -p "$tree/src/$folder"
        : >"$tree/src/$folder/B.h"
    done
    mkdir -p "$(dirname "$tree/$file")"
    printf '%b\n' "$text" >"$tree/$file"
    if bash "$script" "$tree" >/dev/null 2>&1; then got=pass; else got=fail; fi
    if [[ $got != "$expected" ]]; then
        echo "check-layering should $expected on $file: $text" >&2
        failures=$((failures + 1))
    fi
done
((failures == 0)) || exit 1
echo "check-layering cases: all ${#cases[@]} as expected"
