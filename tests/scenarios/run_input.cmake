# Runs the scripted runner on something that is not a script a person wrote, and checks that
# the run ends with exit status 2 and one line saying why.
#   cmake -DSIM=<tracery_sim> -DINPUT=<path> -DWANT=<line start> -DWORK=<folder> -P run_input.cmake
# INPUT may also be long-line (a script whose third line is longer than 64 KiB) or large (a
# script of short lines, more than 16 MiB in all), made in WORK.
cmake_minimum_required(VERSION 3.25)

foreach(var SIM INPUT WANT WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_input.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(script "${INPUT}")
if(INPUT STREQUAL "long-line")
  set(script "${WORK}/long-line.trace")
  string(REPEAT "x" 65537 long)
  file(WRITE "${script}" "frames 1\n# a comment\n# ${long}\nframes 1\n")
elseif(INPUT STREQUAL "large")
  set(script "${WORK}/large.trace")
  string(REPEAT "frames 0\n" 4096 block)
  string(REPEAT "${block}" 460 all)
  file(WRITE "${script}" "${all}")
endif()

execute_process(COMMAND "${SIM}" "${script}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status STREQUAL "2")
  message(FATAL_ERROR "exit status ${status}, expected 2")
endif()
string(FIND "${out}" "\n" first)
string(LENGTH "${out}" length)
math(EXPR last "${length} - 1")
if(NOT first EQUAL last)
  message(FATAL_ERROR "expected one line of output")
endif()
string(FIND "${out}" "${WANT}" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "the line does not start with \"${WANT}\"")
endif()
