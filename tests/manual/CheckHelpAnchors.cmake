# Every help anchor the program names (a quoted word ending in "VelonmarA"), and every topic its help
# book promises, is a heading's anchor in the user manual, so that no Help button opens the manual at
# nothing. Called with SOURCES (the src folder) and MANUAL (the manual's text).
cmake_minimum_required(VERSION 3.25)
file(READ ${MANUAL} manual)
string(REGEX MATCHALL "{#[^}]*}" marks "${manual}")
string(JOIN " " marks ${marks})
file(GLOB_RECURSE files ${SOURCES}/*.h ${SOURCES}/*.cpp)
set(missing "")
set(topics alignToGridPanel annotatePanel arrowsPanel arrowsStroke blendPanel brushPanel connectorPanel
    copyPasteOrder crossOverPanel cursorDefaults dashesPanel dimensionPanel docProperties dupArray dupLayers
    dupLinear dupManage dupPolar duplicate dxfOpen exportBMP exportEPS exportGIF exportICO exportJPG exportPDF
    exportPNG exportPanel exportSVG exportTiff filletChamfer fineScalePanel fontMap freeTransform
    gDetailsDisplay gradientFillOrientation gradientFillPanel gridPanel hatchPanel numerate pageLayoutWindow
    pageSetupWindow paintPatterns preferences rulerStyle scalePanel shadowAffine shadowPanel stylePanel
    tabletPanel tabs textBubbleDefaults theme timeFormat transferPanel wallsPanel)
foreach(topic ${topics})
    if(NOT marks MATCHES "#${topic}VelonmarA[ }]")
        list(APPEND missing ${topic}VelonmarA)
    endif()
endforeach()
foreach(file ${files})
    file(STRINGS ${file} lines REGEX "\"[A-Za-z0-9]+VelonmarA\"")
    foreach(line ${lines})
        string(REGEX MATCHALL "\"[A-Za-z0-9]+VelonmarA\"" names "${line}")
        foreach(name ${names})
            string(REPLACE "\"" "" name "${name}")
            if(NOT marks MATCHES "#${name}[ }]")
                list(APPEND missing ${name})
            endif()
        endforeach()
    endforeach()
endforeach()
if(missing)
    list(REMOVE_DUPLICATES missing)
    message(FATAL_ERROR "help anchors without a section in the manual: ${missing}")
endif()
