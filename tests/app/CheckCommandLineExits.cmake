# Runs the program from a terminal without a display, as a user would, and checks how it exits: asking for
# the usage or the version succeeds, an unknown option fails with the usage, starting without a display
# fails saying that it needs one, and a print that prints nothing (no printer, or a file that does not
# read) fails with its reason, naming the file. Called with PROGRAM, DRAWING and WORK.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/runtime ${WORK}/config ${WORK}/data)
# A runtime folder others may read is refused.
file(CHMOD ${WORK}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
# No display and no printing system to reach; the run's own folders, so no program the user runs takes the
# request and no setting of theirs is touched.
set(environment --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
    CUPS_SERVER=${WORK}/no-printing-system XDG_RUNTIME_DIR=${WORK}/runtime XDG_CONFIG_HOME=${WORK}/config
    XDG_DATA_HOME=${WORK}/data HOME=${WORK})

function(run expected_status expected_output)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${PROGRAM} ${ARGN}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
    if(NOT status STREQUAL expected_status)
        message(FATAL_ERROR "velonmar ${ARGN}: exit ${status}, expected ${expected_status}\n${output}${errors}")
    endif()
    if(NOT "${output}${errors}" MATCHES "${expected_output}")
        message(FATAL_ERROR "velonmar ${ARGN}: no \"${expected_output}\" in\n${output}${errors}")
    endif()
endfunction()

run(0 "usage: velonmar" --help)
run(0 "usage: velonmar" -h ${DRAWING})
run(2 "unknown option --bogus.*usage: velonmar" --bogus)
run(2 "--print needs the files" --print)
run(0 "^Velonmar [0-9.]+ \\(build [^)]+\\)\n$" --version)
run(1 "needs a display" ${DRAWING})
# Printing starts the application, here on the display-less platform.
list(APPEND environment QT_QPA_PLATFORM=offscreen)
run(1 "three-layers.vmdraw: " --print ${DRAWING})
run(1 "The file “missing.vmdraw” was not found" --print ${WORK}/missing.vmdraw)
