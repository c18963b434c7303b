#pragma once

namespace platform {

// Cairo compresses every stream of a PDF or PostScript document at zlib's default level, and on a
// drawing's content streams, long runs of similar path operators, that level costs a third of a PDF
// export. While one of these lives, the streams this thread opens at the default level use a fast level
// instead: a third of the time for files about 7 % larger. Streams asking for a level of their own, and
// other threads, keep theirs.
class FastStreamCompression {
public:
    FastStreamCompression();
    ~FastStreamCompression();
    FastStreamCompression(const FastStreamCompression&) = delete;
    FastStreamCompression& operator=(const FastStreamCompression&) = delete;

private:
    int previousLevel;
};

} // namespace platform
