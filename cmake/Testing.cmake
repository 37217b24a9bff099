# GoogleTest from Debian's sources, built the same way in every preset, so the
# same test sources run natively and under Wine.
include(CTest)
if(BUILD_TESTING AND NOT PSX_FUZZ)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  if(WIN32)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  endif()
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  include(GoogleTest)
endif()

# psx_add_gtest(<target> SOURCES ... [LIBS ...] [LABELS ...] [WORKING_DIRECTORY dir])
# Natively every test case becomes its own CTest test; under Wine one CTest test
# runs the whole executable, since starting Wine once per case costs more than
# the cases themselves.
function(psx_add_gtest target)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  psx_warnings(${target})
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
    if(ARG_LABELS)
      set_tests_properties(${target} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
  else()
    gtest_discover_tests(${target} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
                         PROPERTIES LABELS "${ARG_LABELS}" DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# psx_test_module_path(<variable> <target>)
# Sets <variable> to the path by which a test program loads a library built in its own folder: under Wine
# the bare file name, which is looked for next to the program first; natively the full path. The value is a
# generator expression, for compile definitions and generated files.
function(psx_test_module_path variable target)
  if(WIN32)
    set(${variable} "$<TARGET_FILE_NAME:${target}>" PARENT_SCOPE)
  else()
    set(${variable} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
  endif()
endfunction()
