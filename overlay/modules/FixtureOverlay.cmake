# psx_fixture_overlay_image(<out_var> SOURCE <file.S> MANIFEST <manifest.toml> NAME <name>)
#
# Assembles a fixture overlay of our own at build time (GNU as for little-endian MIPS I), links it at the
# load base of the module's manifest and strips it to the raw image as it lies in RAM from that base. Sets
# <out_var> to the image.

include(TranslateOverlay)

find_program(PSX_MIPS_AS mipsel-linux-gnu-as REQUIRED)
find_program(PSX_MIPS_LD mipsel-linux-gnu-ld REQUIRED)
find_program(PSX_MIPS_OBJCOPY mipsel-linux-gnu-objcopy REQUIRED)

function(psx_fixture_overlay_image out_var)
  cmake_parse_arguments(ARG "" "SOURCE;MANIFEST;NAME" "" ${ARGN})
  get_filename_component(source "${ARG_SOURCE}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  psx_manifest_load_base(${ARG_MANIFEST} load_base)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/fixtures)
  set(object ${dir}/${ARG_NAME}.o)
  set(elf ${dir}/${ARG_NAME}.elf)
  set(image ${dir}/${ARG_NAME}.bin)
  add_custom_command(
    OUTPUT ${image}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${PSX_MIPS_AS} -march=r3000 -EL -non_shared -G 0 -o ${object} ${source}
    COMMAND ${PSX_MIPS_LD} -EL -Ttext=${load_base} -e overlay_start -o ${elf} ${object}
    COMMAND ${PSX_MIPS_OBJCOPY} -O binary -j .text ${elf} ${image}
    DEPENDS ${source}
    COMMENT "Assembling fixture overlay ${ARG_NAME} at ${load_base}"
    VERBATIM)
  set(${out_var} ${image} PARENT_SCOPE)
endfunction()
