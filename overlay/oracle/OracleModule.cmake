# Overlays and modules of generated programs, built the normal way: a
# manifest, an image, psx_translate_overlay_module.
#
# oracle_generated_overlay(<name> (SEEDS <seed>... | SEEDS_FROM <first> COUNT <n>)
#                          [MIN_LENGTH <l>] [MAX_LENGTH <l>] [STRIDE <bytes>])
#   One program per seed, one every STRIDE bytes (default 1024) from the load
#   base, so the manifest's entries are known now and the manifest is written
#   at configure time; oracle_generate writes the image and the program list at
#   build time. Sets <name>_MANIFEST, <name>_IMAGE and <name>_PROGRAMS.
#
# oracle_module(<name> <arguments of oracle_generated_overlay>)
#   The overlay translated into module <name>, whose target carries the
#   property ORACLE_PROGRAMS besides the translator's PSX_OVERLAY_IMAGE.
#
# oracle_comparison_test(<module>)
#   The CTest cases comparing every program of the module with Unicorn.

set(ORACLE_LOAD_BASE 0x80100000)

function(oracle_generated_overlay name)
  cmake_parse_arguments(ARG "" "SEEDS_FROM;COUNT;MIN_LENGTH;MAX_LENGTH;STRIDE" "SEEDS" ${ARGN})
  if(NOT ARG_STRIDE)
    set(ARG_STRIDE 1024)
  endif()
  if(ARG_SEEDS)
    list(LENGTH ARG_SEEDS count)
    list(JOIN ARG_SEEDS "," seed_list)
    set(seed_args --seeds ${seed_list})
  else()
    set(count ${ARG_COUNT})
    set(seed_args --first-seed ${ARG_SEEDS_FROM} --count ${ARG_COUNT})
  endif()
  set(length_args "")
  if(ARG_MIN_LENGTH)
    list(APPEND length_args --min-length ${ARG_MIN_LENGTH})
  endif()
  if(ARG_MAX_LENGTH)
    list(APPEND length_args --max-length ${ARG_MAX_LENGTH})
  endif()

  set(dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(manifest ${dir}/${name}.toml)
  set(image ${dir}/${name}.bin)
  set(programs ${dir}/${name}.programs)

  set(entries "")
  set(functions "")
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    math(EXPR entry "${ORACLE_LOAD_BASE} + ${index} * ${ARG_STRIDE}" OUTPUT_FORMAT HEXADECIMAL)
    string(APPEND entries "  ${entry},\n")
    # Every other program calls the layer where the rest expand it in place, so both forms meet Unicorn.
    math(EXPR odd "${index} % 2")
    if(odd)
      string(APPEND functions "[[function]]\naddress = ${entry}\nstep = \"called\"\ninterrupt_check = \"called\"\n"
             "timed_loads = \"called\"\nunaligned = \"helpers\"\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${manifest} @ONLY
       CONTENT "name = \"${name}\"\nload_base = ${ORACLE_LOAD_BASE}\nentries = [\n${entries}]\n${functions}")

  add_custom_command(
    OUTPUT ${image} ${programs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND oracle_generate ${seed_args} --base ${ORACLE_LOAD_BASE} --stride ${ARG_STRIDE} ${length_args}
            --image ${image} --programs ${programs}
    DEPENDS oracle_generate
    COMMENT "Generating the programs of ${name}"
    VERBATIM)
  set(${name}_MANIFEST ${manifest} PARENT_SCOPE)
  set(${name}_IMAGE ${image} PARENT_SCOPE)
  set(${name}_PROGRAMS ${programs} PARENT_SCOPE)
endfunction()

function(oracle_module name)
  oracle_generated_overlay(${name} ${ARGN})
  psx_translate_overlay_module(${name} MANIFEST ${${name}_MANIFEST} IMAGE ${${name}_IMAGE}
                               IDENTITY_FROM ${${name}_MANIFEST})
  set_target_properties(${name} PROPERTIES ORACLE_PROGRAMS ${${name}_PROGRAMS})
endfunction()

function(oracle_comparison_test module)
  get_target_property(image ${module} PSX_OVERLAY_IMAGE)
  get_target_property(programs ${module} ORACLE_PROGRAMS)
  psx_add_gtest(${module}_test SOURCES tests/oracle_comparison_test.cpp LIBS oracle_comparison)
  target_compile_definitions(${module}_test PRIVATE
    ORACLE_SUITE=${module}
    ORACLE_MODULE_PATH="$<TARGET_FILE:${module}>"
    ORACLE_IMAGE_PATH="${image}"
    ORACLE_PROGRAMS_PATH="${programs}"
    ORACLE_LOAD_BASE=${ORACLE_LOAD_BASE})
  add_dependencies(${module}_test ${module})
endfunction()
