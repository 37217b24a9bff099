# The launcher as it is laid out for players: no debug information in the
# program; it lies beside it in a file of its own, which the program names.
# Run as cmake -DOBJDUMP=... -DPROGRAM=... -DDEBUG_FILE=... -P release_sized.cmake
function(sections file out)
  execute_process(COMMAND ${OBJDUMP} -h ${file} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${file}")
  endif()
  set(${out} "${listing}" PARENT_SCOPE)
endfunction()

sections(${PROGRAM} program)
if(program MATCHES "\\.debug_")
  message(FATAL_ERROR "${PROGRAM} carries debug information")
endif()
if(NOT program MATCHES "\\.gnu_debuglink")
  message(FATAL_ERROR "${PROGRAM} does not name its debug information file")
endif()
sections(${DEBUG_FILE} debug)
if(NOT debug MATCHES "\\.debug_info")
  message(FATAL_ERROR "${DEBUG_FILE} holds no debug information")
endif()
