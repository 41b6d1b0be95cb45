# Runs the runner with bad command-line options: each must exit with status 1 and print
# "error: WHY" and the usage on stderr. A settings file's problems, read before the script
# starts, must show in the output as log lines.
# LAUNCH, when given, is the program that runs SIM (node, for the runner built to WebAssembly).
if(LAUNCH)
  separate_arguments(launch UNIX_COMMAND "${LAUNCH}")
  set(SIM ${launch} ${SIM})
endif()
set(work ${CMAKE_CURRENT_BINARY_DIR}/command-line)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/data ${work}/folder)
file(WRITE ${work}/script.sim "frames 1\n")
file(WRITE ${work}/bad.cfg "lang = en\nno equals sign here\ndrone_scene_index = 99\n")

# expect_error(WHY OPTION...): the runner given OPTION... and the script fails with WHY.
function(expect_error why)
  execute_process(COMMAND ${SIM} --data ${work}/data ${ARGN} ${work}/script.sim
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(FIND "${err}" "error: ${why}\nusage: sangar-sim " at)
  if(NOT rc EQUAL 1 OR at EQUAL -1)
    message(SEND_ERROR "${ARGN}: exit status ${rc}, expected 1 and \"error: ${why}\"\n"
                       "stderr:\n${err}stdout:\n${out}")
  endif()
endfunction()

set(dt "--dt needs seconds from 0.0001 to 1")
expect_error("${dt}" --dt 1e-30)
expect_error("${dt}" --dt 0.00009)
expect_error("${dt}" --dt 0)
expect_error("${dt}" --dt 1.5)
expect_error("${dt}" --dt nan)
expect_error("${dt}" --dt)
expect_error("--lang needs fa, en or ar" --lang de)
expect_error("--lang needs fa, en or ar" --lang)
set(screen "--screen needs WxH, each from 1 to 16384")
expect_error("${screen}" --screen 99999999999x5)
expect_error("${screen}" --screen 5x99999999999)
expect_error("${screen}" --screen 0x720)
expect_error("${screen}" --screen 16385x720)
expect_error("${screen}" --screen +1280x720)
expect_error("${screen}" --screen 1280x-720)
expect_error("${screen}" --screen 1280x720x2)
expect_error("${screen}" --screen 1280x)
expect_error("${screen}" --screen 1280)
expect_error("cannot read ${work}/folder" --settings ${work}/folder)
expect_error("cannot read ${work}/missing.cfg" --settings ${work}/missing.cfg)
expect_error("unknown option --bogus" --bogus)
expect_error("only one script" ${work}/script.sim)

# A script that cannot be read is an error too: a folder, a missing file.
function(expect_script_error why script)
  execute_process(COMMAND ${SIM} --data ${work}/data ${script}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(FIND "${err}" "error: ${why}\nusage: sangar-sim " at)
  if(NOT rc EQUAL 1 OR at EQUAL -1)
    message(SEND_ERROR "script ${script}: exit status ${rc}, expected 1 and \"error: ${why}\"\n"
                       "stderr:\n${err}stdout:\n${out}")
  endif()
endfunction()
expect_script_error("cannot read ${work}/folder: it is a folder" ${work}/folder)
expect_script_error("cannot read ${work}/missing.sim" ${work}/missing.sim)

# The edges of the ranges are accepted.
execute_process(COMMAND ${SIM} --data ${work}/data --dt 0.0001 --screen 16384x1 ${work}/script.sim
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(SEND_ERROR "edge options: exit status ${rc}\nstderr:\n${err}")
endif()

# A refused settings folder is logged on stdout too, and a bad settings line does not stop the run.
execute_process(COMMAND ${SIM} --data ${work}/data --settings ${work}/folder ${work}/script.sim
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT out STREQUAL "log: settings: cannot read ${work}/folder: it is a folder\n")
  message(SEND_ERROR "settings folder: stdout was:\n${out}")
endif()
execute_process(COMMAND ${SIM} --data ${work}/data --settings ${work}/bad.cfg ${work}/script.sim
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(CONCAT expected "log: settings: ${work}/bad.cfg:2: expected key = value\n"
                       "log: settings: drone_scene_index = 99 is outside 7..63; using 7\n")
if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
  message(SEND_ERROR "bad settings file: exit status ${rc}, stdout:\n${out}expected:\n${expected}")
endif()
file(REMOVE_RECURSE ${work})
