#pragma once

#include "platform/BezierPath.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>

class VLDGraphic;

// A graphic remade through its stored form at once, on one thread, need not spell its own path out as
// element dictionaries only to read them back. While one of these lives on a thread, the path of the
// graphic named by remaking is kept aside when it is written, the form holding a stand-in for it, and
// reading that form on the same thread takes the path as the dictionaries would have read it. Only that
// one path, once: a path inside a value the graphic uses (a pattern's tile, a marker) may be kept in that
// value's own stored form beyond the remake, and is always written out.
class VLDRemadeStoredPaths {
public:
    VLDRemadeStoredPaths();
    ~VLDRemadeStoredPaths();
    VLDRemadeStoredPaths(const VLDRemadeStoredPaths&) = delete;
    VLDRemadeStoredPaths& operator=(const VLDRemadeStoredPaths&) = delete;

    // The next graphic to be written and read again; the path kept for the one before goes.
    static void remaking(const VLDGraphic& graphic);
    // The stand-in for path's elements when path is the remade graphic's own; null otherwise.
    static platform::PlistValue keep(const platform::Ref<platform::BezierPath>& path);
    // The same for the SVG text of path with the given digits, which the compact forms write.
    static platform::PlistValue keepAsSVG(const platform::Ref<platform::BezierPath>& path, int precision);
    // Refills into with the kept path as its written dictionaries would read, when standIn is this thread's
    // stand-in; false for anything else.
    static bool readKept(const platform::PlistValue& standIn,
                         const platform::Ref<platform::BezierPath>& into);
    // A new path as the kept path's SVG text would read, when standIn is this thread's stand-in for that
    // text; null for anything else.
    static platform::Ref<platform::BezierPath> readKeptSVG(const platform::PlistValue& standIn);

private:
    // Which written form the stand-in holds the place of.
    enum class Form { elements, svg };

    // The stand-in of form for path, kept with the digits it is written with; null unless path is the
    // remade graphic's own.
    static platform::PlistValue keepAs(Form form, const platform::Ref<platform::BezierPath>& path,
                                       std::int32_t digits);
    // The kept path when standIn stands for it in form.
    static const platform::BezierPath* keptFor(Form form, const platform::PlistValue& standIn);

    // The remade graphic's path, until it is written.
    const platform::BezierPath* own = nullptr;
    platform::Ref<const platform::BezierPath> path;
    Form form = Form::elements;
    // The digits the path was written with.
    std::int32_t digits = 0;
    // The scope this one stands inside on the thread, back in force when this one ends.
    VLDRemadeStoredPaths* outer;
};
