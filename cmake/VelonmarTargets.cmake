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
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        VELONMAR_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
    if(VELONMAR_SANITIZE)
        # Test code runs once, straight through: unoptimised it compiles in half the time, while the
        # code under test keeps the build's optimisation.
        target_compile_options(${name} PRIVATE -O0)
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
