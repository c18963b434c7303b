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
# Colours of embedded ICC profiles (PDF content) converted into the program's RGB.
pkg_check_modules(LCMS2 REQUIRED IMPORTED_TARGET lcms2)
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
    # The DXF writing benchmark compares with dxflib.
    pkg_check_modules(DXFLIB IMPORTED_TARGET dxflib)
    # The window benchmark watches the screen of its virtual display.
    pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
endif()
if(VELONMAR_BUILD_UI)
    find_package(Qt6 REQUIRED COMPONENTS Widgets Network)
endif()

# The file name by which a program opens a shared library itself (its SONAME, "libexample.so.1"), for the
# libraries that are loaded only when first needed; out is left unset when none is found.
function(velonmar_library_file_name out name_pattern)
    foreach(candidate IN LISTS ARGN)
        if(NOT candidate MATCHES "${name_pattern}")
            continue()
        endif()
        execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${candidate} OUTPUT_VARIABLE headers ERROR_QUIET)
        if(headers MATCHES "SONAME +([^ \n]+)")
            set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()
velonmar_library_file_name(VELONMAR_POPPLER_LIBRARY "libpoppler-glib\\.so" ${POPPLER_LINK_LIBRARIES})
velonmar_library_file_name(VELONMAR_HUNSPELL_LIBRARY "libhunspell" ${HUNSPELL_LINK_LIBRARIES})
velonmar_library_file_name(VELONMAR_CUPS_LIBRARY "libcups\\.so" ${CUPS_LIBRARIES})
velonmar_library_file_name(VELONMAR_TIFF_LIBRARY "libtiff\\.so" ${IMAGECODECS_LINK_LIBRARIES})
velonmar_library_file_name(VELONMAR_LCMS2_LIBRARY "liblcms2\\.so" ${LCMS2_LINK_LIBRARIES})
velonmar_library_file_name(VELONMAR_PLIST_LIBRARY "libplist-2\\.0\\.so" ${PLIST_LINK_LIBRARIES})
velonmar_library_file_name(VELONMAR_JPEG_LIBRARY "libjpeg\\.so" ${IMAGECODECS_LINK_LIBRARIES})
velonmar_library_file_name(VELONMAR_GIF_LIBRARY "libgif\\.so" ${GIF_LIBRARY})
velonmar_library_file_name(VELONMAR_PANGOCAIRO_LIBRARY "libpangocairo-1\\.0\\.so" ${PANGO_LINK_LIBRARIES})
if(CANBERRA_FOUND)
    velonmar_library_file_name(VELONMAR_CANBERRA_LIBRARY "libcanberra\\.so" ${CANBERRA_LINK_LIBRARIES})
endif()
foreach(library IN ITEMS POPPLER HUNSPELL CUPS TIFF JPEG GIF LCMS2 PLIST PANGOCAIRO)
    if(NOT VELONMAR_${library}_LIBRARY)
        message(FATAL_ERROR "The shared library file name of ${library} was not found")
    endif()
endforeach()
