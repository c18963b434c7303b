# Source folders are globbed so that a new file needs no edit here.

# The Qt-free sources of a source folder, its ui/ widgets left out.
function(velonmar_collect_core_sources out_var folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
    list(FILTER found EXCLUDE REGEX "/ui/")
    list(FILTER found EXCLUDE REGEX "/src/platform/qt/")
    set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# A resource the build makes beside the program: the generator velonmar-<name>, built from its source in
# resources/generators against the core, run once with argument to write the outputs (the first output's
# folder made first); the program waits for them.
function(velonmar_generated_resource name source argument comment)
    set(outputs ${ARGN})
    list(GET outputs 0 first_output)
    get_filename_component(output_folder ${first_output} DIRECTORY)
    add_executable(velonmar-${name} ${PROJECT_SOURCE_DIR}/resources/generators/${source})
    target_link_libraries(velonmar-${name} PRIVATE velonmar_core)
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${output_folder}
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:velonmar-${name}> ${argument}
        DEPENDS velonmar-${name}
        COMMENT ${comment})
    string(REPLACE "-" "_" target_name ${name})
    add_custom_target(velonmar_${target_name} ALL DEPENDS ${outputs})
    add_dependencies(velonmar velonmar_${target_name})
endfunction()

# Gives every source of the target the header (of system headers only), precompiled once for the target,
# in the builds that precompile headers (VELONMAR_PRECOMPILED_HEADERS).
function(velonmar_precompile_headers target header)
    if(NOT VELONMAR_PRECOMPILED_HEADERS)
        return()
    endif()
    target_precompile_headers(${target} PRIVATE ${header})
    # ccache answers a compile that uses a precompiled header only when told not to look for macros and
    # times the header may hide.
    if(CCACHE_PROGRAM)
        set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
                              "env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CCACHE_PROGRAM}")
    endif()
endfunction()

# One GoogleTest program per test folder; ui/ and platform/qt test folders link the Qt layer.
function(velonmar_add_test_folder folder)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    # The shared fakes' sources are built once, into velonmar_test_fakes.
    list(FILTER sources EXCLUDE REGEX "Fakes\\.cpp$")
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
    velonmar_unity_batches_by_folder(${name} BATCH_SIZE ${VELONMAR_UNITY_TEST_BATCH_SIZE})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        VELONMAR_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
    target_link_libraries(${name} PRIVATE velonmar_test_fakes GTest::gtest GTest::gtest_main GTest::gmock)
    # Test code runs once, straight through: unoptimised it compiles in half the time, which is most of
    # what a header edit rebuilds, while the code under test keeps the build's optimisation.
    target_compile_options(${name} PRIVATE -O0)
    if(is_ui)
        velonmar_precompile_headers(${name} ${PROJECT_SOURCE_DIR}/tests/PrecompiledUiTestHeaders.h)
    else()
        velonmar_precompile_headers(${name} ${PROJECT_SOURCE_DIR}/tests/PrecompiledTestHeaders.h)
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
    # now and then; nor does a run depend on what the user's own folder holds. The settings file likewise:
    # a run neither reads the user's settings nor writes its own into them.
    list(APPEND env "XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/application-support/${name}"
         "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/settings/${name}")
    # One ctest entry per program: a process per test case would pay start-up (and sanitizer start-up)
    # thousands of times over. A program whose tests together run for minutes names a number of shards
    # (VELONMAR_TEST_SHARDS_<name>): each shard is an entry of its own that runs its share of the tests, so
    # that no run is long and the shards run side by side.
    set(shards 1)
    if(DEFINED VELONMAR_TEST_SHARDS_${name})
        set(shards ${VELONMAR_TEST_SHARDS_${name}})
    endif()
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
        set(entry ${name})
        set(entry_env ${env})
        if(shards GREATER 1)
            set(entry ${name}_${shard})
            # Each shard keeps its application-support and settings files apart, as each program does.
            list(FILTER entry_env EXCLUDE REGEX "^XDG_(DATA|CONFIG)_HOME=")
            list(APPEND entry_env "XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/application-support/${entry}"
                 "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/settings/${entry}"
                 "GTEST_TOTAL_SHARDS=${shards}" "GTEST_SHARD_INDEX=${shard}")
        endif()
        if(VELONMAR_SANITIZE)
            add_test(NAME ${entry} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/run-sanitized.sh
                                           $<TARGET_FILE:${name}> --gtest_brief=1)
        else()
            add_test(NAME ${entry} COMMAND ${name} --gtest_brief=1)
        endif()
        set_tests_properties(${entry} PROPERTIES LABELS "${labels}" ENVIRONMENT "${entry_env}")
    endforeach()
endfunction()

# The project headers a file includes, as absolute paths, each looked for beside the file, then under src/
# and tests/ (as the include paths do). Remembered for the whole configure run.
function(velonmar_included_headers file out_var)
    get_property(known GLOBAL PROPERTY "velonmar_includes:${file}" SET)
    if(NOT known)
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        get_filename_component(dir ${file} DIRECTORY)
        set(found "")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
            foreach(candidate ${dir}/${name} ${PROJECT_SOURCE_DIR}/src/${name} ${PROJECT_SOURCE_DIR}/tests/${name})
                if(EXISTS ${candidate})
                    get_filename_component(candidate ${candidate} ABSOLUTE)
                    list(APPEND found ${candidate})
                    break()
                endif()
            endforeach()
        endforeach()
        set_property(GLOBAL PROPERTY "velonmar_includes:${file}" "${found}")
    endif()
    get_property(found GLOBAL PROPERTY "velonmar_includes:${file}")
    set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# Which of VELONMAR_UNITY_HOT_HEADERS a file includes, directly or through other headers: a string of one
# letter per header, "y" or "n". A header met again inside its own include cycle counts as reaching none.
function(velonmar_hot_headers_reached file out_var)
    get_property(known GLOBAL PROPERTY "velonmar_reaches:${file}" SET)
    if(NOT known)
        list(LENGTH VELONMAR_UNITY_HOT_HEADERS count)
        string(REPEAT "n" ${count} nothing)
        set_property(GLOBAL PROPERTY "velonmar_reaches:${file}" "${nothing}")
        set(reached "")
        foreach(header IN LISTS VELONMAR_UNITY_HOT_HEADERS)
            list(APPEND reached n)
        endforeach()
        velonmar_included_headers(${file} included)
        foreach(header IN LISTS included)
            velonmar_hot_headers_reached(${header} below)
            set(index 0)
            foreach(hot IN LISTS VELONMAR_UNITY_HOT_HEADERS)
                string(SUBSTRING "${below}" ${index} 1 letter)
                if(header STREQUAL "${PROJECT_SOURCE_DIR}/${hot}" OR letter STREQUAL "y")
                    list(REMOVE_AT reached ${index})
                    list(INSERT reached ${index} y)
                endif()
                math(EXPR index "${index} + 1")
            endforeach()
        endforeach()
        string(REPLACE ";" "" reached "${reached}")
        set_property(GLOBAL PROPERTY "velonmar_reaches:${file}" "${reached}")
    endif()
    get_property(reached GLOBAL PROPERTY "velonmar_reaches:${file}")
    set(${out_var} "${reached}" PARENT_SCOPE)
endfunction()

# Splits sources (in the given order) into as few batches of at most limit as they need, of even size,
# named prefix_0, prefix_1...
function(velonmar_unity_batches target prefix limit)
    list(LENGTH ARGN count)
    math(EXPR batches "(${count} + ${limit} - 1) / ${limit}")
    set(index 0)
    foreach(source IN LISTS ARGN)
        # Spread evenly: source i of n goes to batch i * batches / n.
        math(EXPR batch "${index} * ${batches} / ${count}")
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${prefix}_${batch}")
        math(EXPR index "${index} + 1")
    endforeach()
endfunction()

# Lays a target's sources out in unity batches folder by folder (a top folder of src/ or tests/ with its
# subfolders), so that a source added to or removed from a folder moves only the sources of that folder's
# batches, never another folder's, and the rest of a build stays in its cache. A touched header recompiles
# every batch that holds one source including it, so within a folder the sources are ordered by which of the
# widely included VELONMAR_UNITY_HOT_HEADERS they reach (then by name), and the includers of each share
# batches. With VELONMAR_UNITY_APART_BY_HEADERS the sources of each such kind are batched apart from the
# others': more, smaller batches from scratch, but an edit to one of those headers recompiles only its
# includers. Otherwise a folder's ordered sources are split as they come, in as few batches as before. BY_NAME
# keeps each folder in name order alone. Sources that compile on their own (marked SKIP_UNITY_BUILD_INCLUSION,
# or with definitions or options of their own) keep doing so. BATCH_SIZE n sets the batches' size
# (VELONMAR_UNITY_BATCH_SIZE when not given).
function(velonmar_unity_batches_by_folder target)
    cmake_parse_arguments(PARSE_ARGV 1 layout "BY_NAME" "BATCH_SIZE" "")
    if(NOT layout_BATCH_SIZE)
        set(layout_BATCH_SIZE ${VELONMAR_UNITY_BATCH_SIZE})
    endif()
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
        if(NOT layout_BY_NAME)
            # A subfolder's sources share the batches of their top folder's (src/canvas/view's those of
            # src/canvas): batched apart, the includers of a hot header in the small subfolders made many
            # batches of two or three, each parsing the shared headers again.
            string(REGEX MATCH "^[^/]+/[^/]+" folder "${folder}")
        endif()
        string(MAKE_C_IDENTIFIER "${folder}" key)
        if(layout_BY_NAME)
            set(kind any)
        else()
            velonmar_hot_headers_reached(${path} kind)
        endif()
        list(APPEND folders ${key})
        list(APPEND kinds_${key} ${kind})
        list(APPEND folder_sources_${key}_${kind} ${source})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    foreach(key IN LISTS folders)
        list(REMOVE_DUPLICATES kinds_${key})
        list(SORT kinds_${key})
        set(ordered "")
        foreach(kind IN LISTS kinds_${key})
            list(SORT folder_sources_${key}_${kind})
            if(VELONMAR_UNITY_APART_BY_HEADERS AND NOT layout_BY_NAME)
                velonmar_unity_batches(${target} ${key}_${kind} ${layout_BATCH_SIZE}
                                       ${folder_sources_${key}_${kind}})
            else()
                list(APPEND ordered ${folder_sources_${key}_${kind}})
            endif()
        endforeach()
        if(ordered)
            velonmar_unity_batches(${target} ${key} ${layout_BATCH_SIZE} ${ordered})
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# Links a shared layer library with its relative relocations packed, in the builds that pack them
# (VELONMAR_HAVE_PACKED_RELOCATIONS); elsewhere it links as the rest do.
function(velonmar_pack_relocations target)
    if(VELONMAR_HAVE_PACKED_RELOCATIONS)
        target_link_options(${target} PRIVATE -fuse-ld=bfd -Wl,-z,pack-relative-relocs)
    endif()
endfunction()

# Links a program that is installed or benchmarked, on static layers, as lean as it starts: its relative
# relocations packed as the shared layers' are, and the functions and data of the layers that it never
# reaches left out (the release build compiles each into a section of its own), which takes 1.5 MB of code
# and tables from a conversion's start. Where an lld that packs relocations is installed
# (VELONMAR_ORDERED_LINKER_DIR), its functions are also laid out in the order of
# cmake/conversion-start-order.txt (scripts/conversion-start-order): the kernel maps a program's pages 64 KB
# around each page first touched, and the 150 KB of code that a start runs, spread over 7 MB, mapped 3.7 MB
# of it. Elsewhere it links as the rest do.
function(velonmar_link_lean_program target)
    if(NOT VELONMAR_LIBRARY_TYPE STREQUAL "STATIC")
        return()
    endif()
    if(VELONMAR_ORDERED_LINKER_DIR)
        set(order_file ${PROJECT_SOURCE_DIR}/cmake/conversion-start-order.txt)
        target_link_options(${target} PRIVATE -B${VELONMAR_ORDERED_LINKER_DIR} -fuse-ld=lld
                            -Wl,-z,pack-relative-relocs -Wl,--gc-sections
                            -Wl,--symbol-ordering-file=${order_file} -Wl,--no-warn-symbol-ordering)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order_file})
    elseif(VELONMAR_HAVE_PACKED_RELOCATIONS)
        velonmar_pack_relocations(${target})
        target_link_options(${target} PRIVATE -Wl,--gc-sections)
    endif()
endfunction()

# Links a shared layer library so that its own functions, vtables and type infos are bound to its own
# definitions when it is linked, not looked up by name in every loaded library at each start (the core's
# vtables and type infos alone were 10,000 of its 13,000 look-ups, a third of a small file's start). Its
# variables stay preemptible: a position-independent program holds its own copy of each variable it uses,
# which the library must share; vtables and type infos are never written, so a copy of one is harmless.
function(velonmar_bind_own_symbols target)
    set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}.dynamic-list)
    add_custom_command(TARGET ${target} PRE_LINK
        COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/preemptible-data-list.sh ${list} $<TARGET_OBJECTS:${target}>
        COMMAND_EXPAND_LISTS VERBATIM)
    target_link_options(${target} PRIVATE -Wl,--dynamic-list=${list})
endfunction()
