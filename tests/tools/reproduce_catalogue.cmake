# Runs the level generator and checks that it writes the committed catalogue byte for byte:
#   cmake -DGENERATOR=... -DOUT=... -DEXPECTED=... -P reproduce_catalogue.cmake
get_filename_component(_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${_dir})
execute_process(COMMAND ${GENERATOR} --out ${OUT} RESULT_VARIABLE status ERROR_VARIABLE chatter)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the level generator failed (${status}):\n${chatter}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "the level generator no longer writes the committed catalogue: compare ${OUT} with ${EXPECTED}")
endif()
