#pragma once

#include "platform/Object.h"

// The coders of the classes built into the archive stream, which registers them under their tags.
namespace platform {

class ArchiveReader;
class ArchiveWriter;
class BezierPath;
class Color;
class Image;

namespace archive {

void encodeColor(const Color& color, ArchiveWriter& writer);
// The colour read, or null after reporting the failure on the reader.
Ref<Object> decodeColor(ArchiveReader& reader);
void encodePath(const BezierPath& path, ArchiveWriter& writer);
// An image as its size in points and the TIFF form of its bitmaps; an image without bitmaps keeps its
// size alone and reads back empty.
void encodeImage(const Image& image, ArchiveWriter& writer);
// The image read, or null after reporting the failure on the reader.
Ref<Image> decodeImageBody(ArchiveReader& reader);
Ref<Object> decodeImage(ArchiveReader& reader);
// The path read, or null after reporting the failure on the reader.
Ref<Object> decodePath(ArchiveReader& reader);

} // namespace archive
} // namespace platform
