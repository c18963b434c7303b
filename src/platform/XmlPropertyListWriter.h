#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class OperationQueue;
class XmlPartsLaidOutAhead;

// The XML form of property lists byte for byte as libplist lays it out: tabs for the nesting, "&", "<"
// and ">" escaped, reals as "%.17g" with "0.0", "nan" and "±infinity" spelled out, data in base64 lines
// that narrow with the nesting.
//
// Lays out prefix, value nested at depth, then suffix into text (only checks the value when text is
// null), copying in the parts laid out ahead where they stand. False with failure set when XML cannot
// hold the value; with stoppedAtNul set instead when a string value holds a NUL character, which only the
// binary form can hold.
bool layOutXmlPropertyList(const PlistValue& value, int depth, std::string_view prefix, std::string_view suffix,
                           const XmlPartsLaidOutAhead* ahead, PlistData* text, Ref<const ErrorInfo>* failure,
                           bool* stoppedAtNul);

// Parts of a property list laid out as XML by workers of their own while the rest of the list is still
// being made, as a drawing's layers are while the next layer is made. A part is an array or a
// dictionary that will stand at the given depth in the whole; laying out the whole copies its text in.
// The parts' values are held until this goes away, so none of them is freed meanwhile.
class XmlPartsLaidOutAhead {
public:
    XmlPartsLaidOutAhead();
    ~XmlPartsLaidOutAhead();
    XmlPartsLaidOutAhead(const XmlPartsLaidOutAhead&) = delete;
    XmlPartsLaidOutAhead& operator=(const XmlPartsLaidOutAhead&) = delete;

    // Starts laying out part; anything but an array or a dictionary is left to be laid out in place.
    void layOut(const PlistValue& part, int depth);

    struct Part;
    // The part laid out for the array or dictionary value at depth, waiting for it to be finished; null
    // when there is none, or its laying out threw (running out of memory), so it is laid out in place.
    const Part* finishedPart(const PlistValue& value, int depth) const;

private:
    Ref<OperationQueue> workers;
    std::vector<std::unique_ptr<Part>> parts;
    int deepest = -1;
};

} // namespace platform
