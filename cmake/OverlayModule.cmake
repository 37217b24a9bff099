# psx_add_overlay_module(<target> LOAD_BASE <0x8.......> IDENTITY <8 upper-case hex digits>
#                        PAIR_ID <64-bit hex> SOURCES <translated .cpp files>...)
#
# Builds one overlay module from its translated sources plus the interface layer: a DLL in the windows
# build, a shared library for the host tests in the native build. The module exports the four overlay_
# functions and the func_ entries its sources mark with PSX_EXPORT, nothing else; the DLL imports only
# from the C runtime and the system; it carries the whole layer, but of the unaligned helpers only those its
# code calls. Tests per module check all of this in the built binary. Give generated sources by absolute
# path.

# Translated functions are long runs of small blocks, each instruction a few host-call tests, with little for
# an optimiser to find: the translator has folded the constants, and the context and RAM the code works on are
# reached through pointers that every host call may change. -O1 (after the build type's -O2; it runs neither
# GCSE nor PRE nor SLP vectorisation, which find nothing here either) compiles them in about 30% less time
# than -O2 for about 2% more native instructions at run time. Of -O1's passes, points-to analysis grows faster
# than the function, and the ones turned off after it change the code next to nothing: measured side by side
# (bench/README.md), they take 22 to 24% off the compile time with native instructions per MIPS instruction
# within 0.1% and the code 0.3% larger; each of them, put back alone, costs at least 0.5% of the compile time.
# Line tables (-g1, in RelWithDebInfo) are enough debug information to place a native address in the generated
# source, at a third less compile time. The benchmarks compile translated sources with the same options (a
# cache entry, seen in every directory).
set(PSX_MODULE_SOURCE_OPTIONS
    -O1 -fno-tree-pta
    -fno-tree-fre -fno-tree-ccp -fno-tree-bit-ccp -fno-tree-dse -fno-tree-copy-prop -fno-tree-sink
    -fno-ipa-modref -fno-ipa-pure-const
    -fno-forward-propagate -fno-dse -fno-if-conversion -fno-if-conversion2 -fno-cprop-registers -fno-dce
    CACHE INTERNAL "Compile options of translated module sources")

function(psx_add_overlay_module target)
  cmake_parse_arguments(ARG "" "LOAD_BASE;IDENTITY;PAIR_ID" "SOURCES" ${ARGN})
  set(hex "[0-9A-Fa-f]")
  set(upper_hex "[0-9A-F]")
  if(NOT ARG_LOAD_BASE MATCHES "^0x${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}$")
    message(FATAL_ERROR "${target}: LOAD_BASE must be 0x and eight hex digits, not '${ARG_LOAD_BASE}'")
  endif()
  if(NOT ARG_IDENTITY MATCHES "^${upper_hex}${upper_hex}${upper_hex}${upper_hex}${upper_hex}${upper_hex}${upper_hex}${upper_hex}$")
    message(FATAL_ERROR "${target}: IDENTITY must be eight upper-case hex digits, not '${ARG_IDENTITY}'")
  endif()
  if(NOT ARG_PAIR_ID MATCHES "^0x${hex}+$" OR ARG_PAIR_ID MATCHES "^0x${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}")
    message(FATAL_ERROR "${target}: PAIR_ID must be 0x and one to sixteen hex digits, not '${ARG_PAIR_ID}'")
  endif()
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "${target}: SOURCES are missing")
  endif()
  # The identity and the build id tell module builds apart, so no two modules may share either.
  foreach(kind IDENTITY PAIR_ID)
    string(TOUPPER "${ARG_${kind}}" value)
    get_property(owner GLOBAL PROPERTY PSX_OVERLAY_${kind}_${value})
    if(owner)
      message(FATAL_ERROR "${target}: ${kind} ${ARG_${kind}} is already used by ${owner}")
    endif()
    set_property(GLOBAL PROPERTY PSX_OVERLAY_${kind}_${value} ${target})
  endforeach()

  set(runtime_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../overlay/runtime)
  set(module_sources ${runtime_dir}/src/pair_id.cpp)
  if(WIN32)
    list(APPEND module_sources ${runtime_dir}/src/dll_entry.cpp)
  endif()

  # The layer whole; of the unaligned helpers, those the module's code calls.
  add_library(${target} SHARED ${ARG_SOURCES} ${module_sources} $<TARGET_OBJECTS:psx_layer>)
  target_link_libraries(${target} PRIVATE psx_unaligned_helpers)
  set_property(SOURCE ${ARG_SOURCES} APPEND PROPERTY COMPILE_OPTIONS
               ${PSX_MODULE_SOURCE_OPTIONS} $<$<CONFIG:RelWithDebInfo>:-g1>)
  target_compile_definitions(${target} PRIVATE PSX_OVERLAY_PAIR_ID=${ARG_PAIR_ID}ULL)
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti)
  set_target_properties(${target} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  psx_warnings(${target})

  if(WIN32)
    set(entry psx_dll_entry)
    # The export directory's module name: the load base with its top byte cleared, the identity, and the
    # linker's temporary name after it, whose eight characters derive from the identity for reproducible
    # builds.
    string(SUBSTRING "${ARG_LOAD_BASE}" 4 6 base_low)
    string(TOUPPER "${base_low}" base_low)
    string(SHA256 digest "${ARG_IDENTITY}")
    string(SUBSTRING "${digest}" 0 8 temp_chars)
    set(module_name ".00${base_low}_${ARG_IDENTITY}.dll.tmp.${temp_chars}.dll")
    set(def_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.def)
    file(CONFIGURE OUTPUT ${def_file} CONTENT
         "LIBRARY \"${module_name}\"\nEXPORTS\n  overlay_abi\n  overlay_init\n  overlay_flush_cycles\n  overlay_pair_id\n")
    target_sources(${target} PRIVATE ${def_file})
    # No C runtime start-up code (the layer needs none), libgcc linked in, no time stamp.
    target_link_options(${target} PRIVATE -nostartfiles -static-libgcc -static-libstdc++
                        -Wl,--entry=${entry} -Wl,--no-insert-timestamp)
    set(check_tool ${CMAKE_OBJDUMP})
    set(check_format pe)
  else()
    # Calls inside the module (the flush on counter overflow) stay inside it, as in a DLL.
    target_link_options(${target} PRIVATE -Wl,-z,defs -Wl,-Bsymbolic-functions)
    set(module_name "")
    set(entry "")
    set(check_tool ${CMAKE_NM})
    set(check_format elf)
  endif()

  set(source_paths "")
  foreach(source ${ARG_SOURCES})
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND source_paths "${path}")
  endforeach()
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.checks.cmake)
  file(GENERATE OUTPUT ${manifest} CONTENT
       "set(BINARY \"$<TARGET_FILE:${target}>\")\nset(FORMAT ${check_format})\nset(TOOL \"${check_tool}\")\nset(DISASSEMBLER \"${CMAKE_OBJDUMP}\")\nset(ENTRY \"${entry}\")\nset(MODULE_NAME \"${module_name}\")\nset(SOURCES \"${source_paths}\")\n")
  add_test(NAME ${target}.exports
           COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -P ${runtime_dir}/cmake/check_module_exports.cmake)
  add_test(NAME ${target}.layer
           COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -P ${runtime_dir}/cmake/check_module_layer.cmake)
endfunction()
