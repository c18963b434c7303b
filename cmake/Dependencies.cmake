# Libraries of the stack, found once; targets link what they use.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-pdf cairo-ps cairo-png)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo pangoft2 fontconfig freetype2 harfbuzz)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(IMAGECODECS REQUIRED IMPORTED_TARGET libpng libjpeg libtiff-4 zlib expat)
pkg_check_modules(FMT REQUIRED IMPORTED_TARGET fmt)
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)
# PDF pages drawn as vectors into our Cairo contexts.
pkg_check_modules(POPPLER REQUIRED IMPORTED_TARGET poppler-glib)
# PDF objects, content tokens and decoded streams, for turning pages into graphics.
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
# Named feedback sounds of the desktop's sound theme; without it they stay quiet.
pkg_check_modules(CANBERRA IMPORTED_TARGET libcanberra)
find_library(GIF_LIBRARY gif REQUIRED)
# libcups ships no pkg-config file on Debian; CMake's own module finds it.
find_package(Cups REQUIRED)

find_package(GTest REQUIRED)
if(VELONMAR_BUILD_BENCH)
    find_package(benchmark REQUIRED)
    # Only the benchmarks link them, to compare against.
    pkg_check_modules(LIB2GEOM IMPORTED_TARGET 2geom)
    pkg_check_modules(POLYCLIPPING IMPORTED_TARGET polyclipping)
endif()
if(VELONMAR_BUILD_UI)
    find_package(Qt6 REQUIRED COMPONENTS Widgets Network)
endif()
