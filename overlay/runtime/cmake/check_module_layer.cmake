# Checks a built overlay module (cmake -DMANIFEST=<file> -P): it carries the layer whole, but an unaligned
# helper (psx_lwl, psx_lwr, psx_swl, psx_swr) only where its own code calls or jumps to it. A module whose
# unaligned accesses are merged in place carries none of them.
cmake_minimum_required(VERSION 3.25)
include(${MANIFEST})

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
set(layer_name "psx_(lwl|lwr|swl|swr)")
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

set(uncalled "")
foreach(function ${carried})
  if(NOT function IN_LIST called)
    list(APPEND uncalled "${function}")
  endif()
endforeach()
if(uncalled)
  list(JOIN uncalled ", " uncalled)
  message(FATAL_ERROR "${BINARY}: carries unaligned helpers that none of its code calls: ${uncalled}. A "
                      "module takes them from their static library, an object each.")
endif()
list(JOIN carried ", " carried)
message(STATUS "${BINARY}: carries the unaligned helpers its code calls: ${carried}")
