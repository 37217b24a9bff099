# Fuzz targets: clang with libFuzzer and AddressSanitizer. Each target runs in
# CTest for a bounded time on its seed corpus; a crash fails the test and leaves
# the crashing input in the build folder, to become a regression case.
set(PSX_FUZZ_SECONDS 8 CACHE STRING "Seconds each fuzz target runs in the test suite")

# psx_add_fuzz_target(<name> SOURCES ... [LIBS ...] CORPUS <dir> [MAX_LEN <bytes>])
# MAX_LEN is the longest input the fuzzer makes; left out, libFuzzer's own choice (4096 bytes, or the
# longest seed) holds.
function(psx_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS;MAX_LEN" "SOURCES;LIBS" ${ARGN})
  set(max_len "")
  if(ARG_MAX_LEN)
    set(max_len -max_len=${ARG_MAX_LEN})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -g)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                   $<TARGET_FILE:${name}> -max_total_time=${PSX_FUZZ_SECONDS} -timeout=10 ${max_len}
                   -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}- ${work} ${ARG_CORPUS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz)
  file(MAKE_DIRECTORY ${work})
endfunction()

# Libraries that fuzz targets link are built with the same instrumentation.
function(psx_fuzz_instrument target)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -g)
endfunction()
