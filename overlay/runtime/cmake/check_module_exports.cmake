# Checks a built overlay module (cmake -DMANIFEST=<file> -P): it exports the four overlay_ functions and
# exactly the func_ entries that its sources mark with PSX_EXPORT; a DLL also carries its module name in
# the export directory and imports from nothing but the C runtime and the system.
include(${MANIFEST})
include(${CMAKE_CURRENT_LIST_DIR}/module_tables.cmake)

set(hex8 "[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]")

# The exports the sources ask for.
set(expected overlay_abi overlay_init overlay_flush_cycles overlay_pair_id)
foreach(source ${SOURCES})
  file(READ "${source}" text)
  string(REGEX MATCHALL "PSX_EXPORT[^;{}()]*func_${hex8}[ \t\r\n]*\\(" marked "${text}")
  foreach(declaration ${marked})
    string(REGEX REPLACE ".*(func_${hex8}).*" "\\1" name "${declaration}")
    list(APPEND expected ${name})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES expected)
list(SORT expected)

set(problems "")
psx_read_module_tables(exports imports found_name)
if(FORMAT STREQUAL "pe")
  if(NOT found_name STREQUAL MODULE_NAME)
    string(APPEND problems "module name is '${found_name}', expected '${MODULE_NAME}'\n")
  endif()
  foreach(dll ${imports})
    string(TOLOWER "${dll}" lower)
    if(NOT lower MATCHES "^(msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+|kernel32|ntdll)\\.dll$")
      string(APPEND problems "imports from '${dll}', which is neither the C runtime nor the system\n")
    endif()
  endforeach()
endif()

list(SORT exports)
if(NOT exports STREQUAL expected)
  string(APPEND problems "exports are '${exports}', expected '${expected}'\n")
endif()
if(problems)
  message(FATAL_ERROR "${BINARY}:\n${problems}")
endif()
message(STATUS "${BINARY}: exports ${expected}")
