# Runs one runner script and compares its whole output with SCRIPT.out.
# A first line "# args: ..." gives the runner's options; the save folder is a fresh one, and
# there is no server unless the options or the script set `server_url`.
# Expected exit status 0, or the number on a line "# exit: N".
# LAUNCH, when given, is the program that runs SIM (node, for the runner built to WebAssembly).
if(LAUNCH)
  separate_arguments(launch UNIX_COMMAND "${LAUNCH}")
  set(SIM ${launch} ${SIM})
endif()
file(STRINGS ${SCRIPT} lines LIMIT_COUNT 5)
set(args "")
set(expected_rc 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^# args: (.*)$")
    separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# exit: ([0-9]+)$")
    set(expected_rc ${CMAKE_MATCH_1})
  endif()
endforeach()

get_filename_component(name ${SCRIPT} NAME_WE)
set(data ${CMAKE_CURRENT_BINARY_DIR}/script-data-${name})
file(REMOVE_RECURSE ${data})
file(MAKE_DIRECTORY ${data})
# No server unless the script names one: requests then fail at once, at the same frame every run.
execute_process(COMMAND ${SIM} --data ${data} --server_url= ${args} ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(REMOVE_RECURSE ${data})

set(expected_file ${SCRIPT}.out)
if(NOT EXISTS ${expected_file})
  message(FATAL_ERROR "missing ${expected_file}; output was:\n${out}")
endif()
file(READ ${expected_file} expected)
if(NOT out STREQUAL expected)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual "${out}")
  execute_process(COMMAND diff -u ${expected_file} ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "output differs from ${expected_file}:\n${diff}\nstderr:\n${err}")
endif()
if(NOT rc EQUAL expected_rc)
  message(FATAL_ERROR "exit status ${rc}, expected ${expected_rc}\nstderr:\n${err}")
endif()
