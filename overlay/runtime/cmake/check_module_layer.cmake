# Checks a built overlay module (cmake -DMANIFEST=<file> -P): every function of the layer that it carries
# (the names beginning with psx_ or gte_, and debug_server_log_call_entry) is one it exports, its entry
# point, or one that its own code calls or jumps to. A layer function that nothing calls is dead weight
# that the link should have left out.
cmake_minimum_required(VERSION 3.25)
include(${MANIFEST})
include(${CMAKE_CURRENT_LIST_DIR}/module_tables.cmake)

# The functions that are not exported are named only in the symbol table.
execute_process(COMMAND ${DISASSEMBLER} -t ${BINARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR symbols MATCHES "\nno symbols")
  message(FATAL_ERROR "${BINARY}: has no symbol table, so the layer functions it carries cannot be told; "
                      "check a build that keeps it (as the presets do)")
endif()

execute_process(COMMAND ${DISASSEMBLER} -d --no-show-raw-insn ${BINARY} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${DISASSEMBLER} -d ${BINARY} failed")
endif()
# Where a layer function starts, "<name>:" ends the line; where one is called, jumped to or named in an
# address comment, "<name>" ends it. An offset into a function, "<name+0x..>", is neither.
set(layer_name "(psx_|gte_|debug_server_log_call_entry)[A-Za-z0-9_.]*")
string(REGEX MATCHALL "<${layer_name}>:?\n" mentions "${listing}")

set(carried "")
set(called "")
foreach(mention ${mentions})
  string(REGEX REPLACE "^<([^>]+)>.*" "\\1" function "${mention}")
  if(mention MATCHES ":")
    list(APPEND carried "${function}")
  else()
    list(APPEND called "${function}")
  endif()
endforeach()

psx_read_module_tables(exports imports found_name)
set(uncalled "")
foreach(function ${carried})
  if(NOT function IN_LIST called AND NOT function IN_LIST exports AND NOT function STREQUAL ENTRY)
    list(APPEND uncalled "${function}")
  endif()
endforeach()
if(uncalled)
  list(JOIN uncalled ", " uncalled)
  message(FATAL_ERROR "${BINARY}: carries layer functions that none of its code calls: ${uncalled}. A "
                      "module takes the layer from its static library, where each function that translated "
                      "code may call out of line needs an object of its own.")
endif()
list(JOIN carried ", " carried)
message(STATUS "${BINARY}: carries the layer functions ${carried}, each called or exported")
