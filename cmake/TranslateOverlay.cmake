# psx_translate_overlay_module(<target> MANIFEST <manifest.toml> [IMAGE <overlay image>]
#                              [IDENTITY_FROM <files>...])
#
# Turns a module manifest into an overlay module: the native translator (psx-translate, always built for
# the build machine) translates the overlay image at build time into <target>/<target>.cpp, with the
# analysis beside it as <target>/<target>.analysis.json, and psx_add_overlay_module builds the module
# from that source (a DLL in the windows build, a shared library natively). A module of more than
# PSX_ENTRIES_PER_SOURCE entries is cut into several sources, <target>.cpp, <target>.2.cpp and so on, that
# the build compiles side by side.
#
# IMAGE overrides the image the manifest names (relative to the manifest's folder). The module's
# identity digits and pair id are a hash of the image contents and the load base, taken when CMake
# configures: an image that the build itself makes (a fixture) does not exist yet then, so give the
# files it is made from as IDENTITY_FROM, and they are hashed instead.
#
# The load base is read from the manifest's `load_base = 0x........` line.
#
# Run as a script, cmake -DMANIFEST=<manifest.toml> -P TranslateOverlay.cmake prints how many sources a
# module of that manifest is cut into, for tools that translate an overlay outside the build.

# Translated sources cost nothing to compile apart (the layer's header is all they share), so modules are
# cut fine enough that a large one keeps several compilers busy and none of them needs much memory. The
# count comes from the manifest because the image may not exist before the build.
set(PSX_ENTRIES_PER_SOURCE 16)

# psx_overlay_source_count(<manifest> <variable>): one source per PSX_ENTRIES_PER_SOURCE entries.
function(psx_overlay_source_count manifest variable)
  file(READ "${manifest}" text)
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  string(REGEX MATCH "entries *= *\\[[^]]*\\]" list "${text}")
  string(REGEX MATCHALL "0[xX][0-9A-Fa-f_]+|[0-9][0-9_]*" entries "${list}")
  list(LENGTH entries count)
  math(EXPR sources "(${count} + ${PSX_ENTRIES_PER_SOURCE} - 1) / ${PSX_ENTRIES_PER_SOURCE}")
  if(sources LESS 1)
    set(sources 1)
  endif()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  psx_overlay_source_count("${MANIFEST}" count)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${count})
  return()
endif()

function(psx_translate_overlay_module target)
  cmake_parse_arguments(ARG "" "MANIFEST;IMAGE" "IDENTITY_FROM" ${ARGN})
  if(NOT ARG_MANIFEST)
    message(FATAL_ERROR "${target}: MANIFEST is missing")
  endif()
  get_filename_component(manifest "${ARG_MANIFEST}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(STRINGS "${manifest}" base_line REGEX "^load_base *= *0x[0-9A-Fa-f]+ *(#.*)?$")
  if(NOT base_line MATCHES "0x([0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f])")
    message(FATAL_ERROR "${manifest}: write the load base on a line of its own as load_base = 0x and eight hex digits")
  endif()
  string(TOUPPER "${CMAKE_MATCH_1}" base_digits)
  set(load_base "0x${base_digits}")

  if(ARG_IMAGE)
    get_filename_component(image "${ARG_IMAGE}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  else()
    file(STRINGS "${manifest}" image_line REGEX "^image *= *\"[^\"]+\"")
    if(NOT image_line MATCHES "\"([^\"]+)\"")
      message(FATAL_ERROR "${manifest} names no image; give ${target} an IMAGE")
    endif()
    get_filename_component(manifest_dir "${manifest}" DIRECTORY)
    get_filename_component(image "${CMAKE_MATCH_1}" ABSOLUTE BASE_DIR ${manifest_dir})
  endif()

  # Identity: eight hex digits for the module name, and the pair id they begin.
  set(identity_files ${ARG_IDENTITY_FROM})
  if(NOT identity_files)
    if(NOT EXISTS "${image}")
      message(FATAL_ERROR "${target}: the overlay image ${image} does not exist")
    endif()
    set(identity_files "${image}")
  endif()
  set(identity_input "${load_base}")
  foreach(file ${identity_files})
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(SHA256 "${file}" file_hash)
    string(APPEND identity_input ":${file_hash}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  endforeach()
  string(SHA256 digest "${identity_input}")
  string(TOUPPER "${digest}" digest)
  string(SUBSTRING "${digest}" 0 8 identity)
  string(SUBSTRING "${digest}" 0 16 pair_id)

  get_property(translator GLOBAL PROPERTY PSX_TRANSLATOR_EXECUTABLE)
  get_property(translator_depends GLOBAL PROPERTY PSX_TRANSLATOR_DEPENDS)
  if(NOT translator)
    message(FATAL_ERROR "${target}: the translator (overlay/translator) must be configured before modules")
  endif()
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  psx_overlay_source_count("${manifest}" count)
  set(sources ${out_dir}/${target}.cpp)
  set(source_args --source ${out_dir}/${target}.cpp)
  if(count GREATER 1)
    foreach(part RANGE 2 ${count})
      list(APPEND sources ${out_dir}/${target}.${part}.cpp)
      list(APPEND source_args --source ${out_dir}/${target}.${part}.cpp)
    endforeach()
  endif()
  set(analysis ${out_dir}/${target}.analysis.json)
  add_custom_command(
    OUTPUT ${sources} ${analysis}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${translator} --manifest ${manifest} --image ${image} ${source_args} --analysis ${analysis}
    DEPENDS ${translator_depends} ${manifest} ${image}
    COMMENT "Translating overlay module ${target}"
    VERBATIM)
  psx_add_overlay_module(${target} LOAD_BASE ${load_base} IDENTITY ${identity} PAIR_ID 0x${pair_id}
                         SOURCES ${sources})
  set_target_properties(${target} PROPERTIES PSX_OVERLAY_IMAGE "${image}" PSX_OVERLAY_ANALYSIS "${analysis}")
endfunction()
