# The browser build's tests and benchmark program (`make web-test`, `make bench-web`):
#   script-wasm.NAME  each runner script of tests/scripts/ in the WebAssembly runner under node,
#                     compared with the same expected output as the native runner;
#   numbers-wasm.table the saves' number texts, byte for byte the native build's;
#   web.NAME          each tests/web/test_NAME.py: the page in headless Chromium at a phone's
#                     shape, served with our game server (the native build's). On a machine
#                     without Chromium each one is skipped with its reason.
enable_testing()
find_program(SANGAR_NODE node REQUIRED)
set(SANGAR_NATIVE_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "the native build, whose game server the page's tests start")
# Debian's python3-websocket belongs to the system's Python.
find_program(SANGAR_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT SANGAR_PYTHON)
  find_program(SANGAR_PYTHON python3 REQUIRED)
endif()

file(GLOB SIM_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scripts/*.sim)
foreach(script ${SIM_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME script-wasm.${name}
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:sangar-sim> "-DLAUNCH=${SANGAR_NODE} --no-experimental-fetch"
            -DSCRIPT=${script} -P ${PROJECT_SOURCE_DIR}/tests/scripts/RunScript.cmake)
endforeach()
add_test(NAME script-wasm.command_line
  COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:sangar-sim> "-DLAUNCH=${SANGAR_NODE} --no-experimental-fetch"
          -P ${PROJECT_SOURCE_DIR}/tests/scripts/CommandLine.cmake)

# The saves' number texts, the same bytes as the native build prints.
add_test(NAME numbers-wasm.table
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${SANGAR_NODE};--no-experimental-fetch;$<TARGET_FILE:number_table>"
          -DEXPECTED=${PROJECT_SOURCE_DIR}/tests/numbers/number_table.out
          -P ${PROJECT_SOURCE_DIR}/tests/numbers/CompareOutput.cmake)

# One browser at a time: each test starts its own Chromium, which is heavy.
file(GLOB WEB_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/web/test_*.py)
foreach(test ${WEB_TESTS})
  get_filename_component(name ${test} NAME_WE)
  string(REGEX REPLACE "^test_" "" name ${name})
  add_test(NAME web.${name} COMMAND ${SANGAR_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/run_test.py ${test}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(web.${name} PROPERTIES SKIP_RETURN_CODE 77 RESOURCE_LOCK chromium TIMEOUT 300
    ENVIRONMENT "SANGAR_WEB_DIR=${SANGAR_WEB_OUT};SANGAR_SERVER=${SANGAR_NATIVE_BUILD}/server/sangar-server;SANGAR_TEST_OUT=${CMAKE_BINARY_DIR}/web-tests/${name}")
endforeach()

# The logic frame timed in WebAssembly, beside the native program of the same source.
add_executable(logic_frame bench/logic_frame.cpp)
target_link_libraries(logic_frame PRIVATE sangar_all)
set_target_properties(logic_frame PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
target_link_options(logic_frame PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  -sENVIRONMENT=node -sINITIAL_MEMORY=64MB)

# The page's cut fonts hold every character of the game's texts and every icon.
add_test(NAME font.covers_texts
  COMMAND ${SANGAR_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/font_coverage.py ${WEB_FONT_CUTS})

# The game's map from function index to name (sangar.js.symbols), kept beside the build rather
# than in the page: `make bench-web` tells from it what makes up the wasm, and it turns a page's
# stack trace of numbers into names. It weighs nothing in the page.
target_link_options(sangar PRIVATE --emit-symbol-map)
add_custom_command(TARGET sangar POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rename ${SANGAR_WEB_OUT}/sangar.js.symbols ${CMAKE_BINARY_DIR}/sangar.js.symbols)
