#pragma once

#include "platform/Object.h"

// The coders of the classes built into the archive stream, which registers them under their tags.
namespace platform {

class ArchiveReader;
class ArchiveWriter;
class BezierPath;
class Color;

namespace archive {

void encodeColor(const Color& color, ArchiveWriter& writer);
// The colour read, or null after reporting the failure on the reader.
Ref<Object> decodeColor(ArchiveReader& reader);
void encodePath(const BezierPath& path, ArchiveWriter& writer);
// The path read, or null after reporting the failure on the reader.
Ref<Object> decodePath(ArchiveReader& reader);

} // namespace archive
} // namespace platform
