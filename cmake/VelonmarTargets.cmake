# Source folders are globbed so that a new file needs no edit here.

# The Qt-free sources of a source folder, its ui/ widgets left out.
function(velonmar_collect_core_sources out_var folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
    list(FILTER found EXCLUDE REGEX "/ui/")
    list(FILTER found EXCLUDE REGEX "/src/platform/qt/")
    set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# One GoogleTest program per test folder; ui/ and platform/qt test folders link the Qt layer.
function(velonmar_add_test_folder folder)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    if(NOT sources)
        return()
    endif()
    string(REPLACE "/" "_" name "test_${folder}")
    set(is_ui FALSE)
    if(folder MATCHES "(^|/)ui$" OR folder MATCHES "^platform/qt")
        set(is_ui TRUE)
    endif()
    if(is_ui AND NOT VELONMAR_BUILD_UI)
        return()
    endif()
    add_executable(${name} ${sources})
    velonmar_unity_batches_by_folder(${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        VELONMAR_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
    if(VELONMAR_SANITIZE)
        # Test code runs once, straight through: unoptimised it compiles in half the time, while the
        # code under test keeps the build's optimisation.
        target_compile_options(${name} PRIVATE -O0)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # The tables of cases spell rectangles and points as flat lists ({x, y, width, height}), brace
        # elision that the language allows and GCC accepts without a word.
        target_compile_options(${name} PRIVATE -Wno-missing-braces)
    endif()
    if(is_ui)
        target_link_libraries(${name} PRIVATE velonmar_ui)
        set(labels ui)
        set(env QT_QPA_PLATFORM=offscreen)
    else()
        target_link_libraries(${name} PRIVATE velonmar_core)
        set(labels headless)
        set(env "")
    endif()
    # Each program keeps the application-support files it writes (colour lists, dashes, font maps) in a
    # folder of its own: programs run side by side, and one rewriting a list another reads made tests fail
    # now and then; nor does a run depend on what the user's own folder holds.
    list(APPEND env "XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/application-support/${name}")
    # One ctest entry per program: a process per test case would pay start-up (and sanitizer start-up)
    # thousands of times over.
    if(VELONMAR_SANITIZE)
        add_test(NAME ${name} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/run-sanitized.sh $<TARGET_FILE:${name}>
                                      --gtest_brief=1)
    else()
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}")
endfunction()

# Lays a target's sources out in unity batches folder by folder: each folder's sources, in name order, are
# split into as few batches of at most VELONMAR_UNITY_BATCH_SIZE as they need, of even size. A source
# added to or removed from a folder moves only the sources of that folder's batches, never another
# folder's, so the rest of a build stays in its cache. Sources that compile on their own (marked
# SKIP_UNITY_BUILD_INCLUSION, or with definitions or options of their own) keep doing so.
function(velonmar_unity_batches_by_folder target)
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT unity)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(folders "")
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.(cpp|cxx|cc)$")
            continue()
        endif()
        get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
        get_source_file_property(options ${source} COMPILE_OPTIONS)
        if(skip OR definitions OR options)
            continue()
        endif()
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
        get_filename_component(folder ${path} DIRECTORY)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
        string(MAKE_C_IDENTIFIER "${folder}" key)
        list(APPEND folders ${key})
        list(APPEND folder_sources_${key} ${source})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(limit ${VELONMAR_UNITY_BATCH_SIZE})
    foreach(key IN LISTS folders)
        list(SORT folder_sources_${key})
        list(LENGTH folder_sources_${key} count)
        math(EXPR batches "(${count} + ${limit} - 1) / ${limit}")
        set(index 0)
        foreach(source IN LISTS folder_sources_${key})
            # Spread evenly: source i of n goes to batch i * batches / n.
            math(EXPR batch "${index} * ${batches} / ${count}")
            set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${key}_${batch}")
            math(EXPR index "${index} + 1")
        endforeach()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()
