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
# The load base, the entry count and the manifest's image come from the translator's own reading of the
# manifest (psx-translate --facts), taken when CMake configures. The target's properties PSX_LOAD_BASE,
# PSX_OVERLAY_IMAGE and PSX_OVERLAY_ANALYSIS hold the load base, the image and the analysis.
#
# Run as a script, cmake -DMANIFEST=<manifest.toml> -DTRANSLATOR=<psx-translate> -P TranslateOverlay.cmake
# prints how many sources a module of that manifest is cut into, for tools that translate an overlay
# outside the build.

# Translated sources cost nothing to compile apart (the layer's header is all they share), so modules are
# cut fine enough that a large one keeps several compilers busy and none of them needs much memory. The
# count comes from the manifest because the image may not exist before the build.
set(PSX_ENTRIES_PER_SOURCE 16)

# psx_manifest_facts(<translator> <manifest> <image or ""> <prefix>): sets <prefix>_LOAD_BASE,
# <prefix>_ENTRIES and <prefix>_IMAGE (the image given, else the manifest's, else empty) in the caller.
function(psx_manifest_facts translator manifest image prefix)
  set(image_args "")
  if(image)
    set(image_args --image ${image})
  endif()
  execute_process(COMMAND ${translator} --manifest ${manifest} ${image_args} --facts
                  OUTPUT_VARIABLE facts ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${error}")
  endif()
  string(REGEX MATCH "load_base (0x[0-9A-F]+)\n" line "${facts}")
  set(${prefix}_LOAD_BASE ${CMAKE_MATCH_1} PARENT_SCOPE)
  string(REGEX MATCH "entries ([0-9]+)\n" line "${facts}")
  set(${prefix}_ENTRIES ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${prefix}_IMAGE "" PARENT_SCOPE)
  if(facts MATCHES "\nimage ([^\n]+)\n")
    set(${prefix}_IMAGE "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endif()
endfunction()

# psx_overlay_source_count(<entries> <variable>): one source per PSX_ENTRIES_PER_SOURCE entries.
function(psx_overlay_source_count entries variable)
  math(EXPR sources "(${entries} + ${PSX_ENTRIES_PER_SOURCE} - 1) / ${PSX_ENTRIES_PER_SOURCE}")
  if(sources LESS 1)
    set(sources 1)
  endif()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  psx_manifest_facts("${TRANSLATOR}" "${MANIFEST}" "" manifest)
  psx_overlay_source_count(${manifest_ENTRIES} count)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${count})
  return()
endif()

# psx_manifest_load_base(<manifest> <variable>): the load base the manifest (relative to the current source
# folder) names, as the translator reads it when CMake configures (which it does again when the manifest
# changes). The manifest is the one place a module's load base stands: whatever else needs it (a fixture
# linked at it, a test placing the image) takes it from here.
function(psx_manifest_load_base manifest variable)
  get_filename_component(manifest "${manifest}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_property(translator_now GLOBAL PROPERTY PSX_TRANSLATOR_AT_CONFIGURE)
  if(NOT translator_now)
    message(FATAL_ERROR "${manifest}: the translator (overlay/translator) must be configured before modules")
  endif()
  psx_manifest_facts(${translator_now} ${manifest} "" manifest)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${manifest}")
  set(${variable} ${manifest_LOAD_BASE} PARENT_SCOPE)
endfunction()

function(psx_translate_overlay_module target)
  cmake_parse_arguments(ARG "" "MANIFEST;IMAGE" "IDENTITY_FROM" ${ARGN})
  if(NOT ARG_MANIFEST)
    message(FATAL_ERROR "${target}: MANIFEST is missing")
  endif()
  get_filename_component(manifest "${ARG_MANIFEST}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_property(translator GLOBAL PROPERTY PSX_TRANSLATOR_EXECUTABLE)
  get_property(translator_depends GLOBAL PROPERTY PSX_TRANSLATOR_DEPENDS)
  get_property(translator_now GLOBAL PROPERTY PSX_TRANSLATOR_AT_CONFIGURE)
  if(NOT translator OR NOT translator_now)
    message(FATAL_ERROR "${target}: the translator (overlay/translator) must be configured before modules")
  endif()
  set(image "")
  if(ARG_IMAGE)
    get_filename_component(image "${ARG_IMAGE}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  psx_manifest_facts(${translator_now} ${manifest} "${image}" manifest)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${manifest}")
  set(load_base ${manifest_LOAD_BASE})
  if(NOT manifest_IMAGE)
    message(FATAL_ERROR "${manifest} names no image; give ${target} an IMAGE")
  endif()
  get_filename_component(image "${manifest_IMAGE}" ABSOLUTE)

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

  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  psx_overlay_source_count(${manifest_ENTRIES} count)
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
  set_target_properties(${target} PROPERTIES PSX_OVERLAY_IMAGE "${image}" PSX_OVERLAY_ANALYSIS "${analysis}"
                                             PSX_LOAD_BASE ${load_base})
endfunction()
