# Helpers shared by every module. A module is one folder and one static
# library; its sources are every .cpp below the folder.

set(ESCAPE_WARNINGS -Wall -Wextra)

# escape_module(NAME DIR <dir> [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
function(escape_module name)
  cmake_parse_arguments(M "" "DIR" "PUBLIC_DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  foreach(pattern ${M_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    # A module folder that has no code yet still yields a library to link.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ESCAPE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${M_PUBLIC_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# A hung test fails at its label's time-out instead of holding the run; these are
# for hangs, not speed, and leave room for sanitizers on 2 cores. The app tests'
# own deadline for an escape child (tests/support/run_program.h) is shorter.
set(ESCAPE_TEST_TIMEOUT 120)
set(ESCAPE_TEST_TIMEOUT_app 300)

# escape_test(NAME LABEL <label> LIBS ...): one GoogleTest program per module,
# from every .cpp in tests/<label>/, each case a CTest test with the label.
function(escape_test name)
  cmake_parse_arguments(T "" "LABEL;DIR" "LIBS;ENVIRONMENT" ${ARGN})
  if(NOT T_DIR)
    set(T_DIR ${CMAKE_CURRENT_SOURCE_DIR}/${T_LABEL})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  escape_test_sources(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${T_LABEL}
    TEST_LIST ${name}_TESTS
    DISCOVERY_TIMEOUT 60)
  # The discovery splits a list-valued property into separate arguments (and takes
  # TIMEOUT for its own), so these are set on the discovered tests afterwards.
  set(timeout ${ESCAPE_TEST_TIMEOUT})
  if(DEFINED ESCAPE_TEST_TIMEOUT_${T_LABEL})
    set(timeout ${ESCAPE_TEST_TIMEOUT_${T_LABEL}})
  endif()
  set(props "TIMEOUT ${timeout}")
  if(T_ENVIRONMENT)
    string(APPEND props " ENVIRONMENT [==[${T_ENVIRONMENT}]==]")
  endif()
  set(props_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(GENERATE OUTPUT ${props_file} CONTENT
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ${props})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props_file})
endfunction()

# Test and benchmark programs' own sources build with light optimisation: at -O2
# optimising them costs most of a clean build, and they gain nothing from it. The
# libraries they link keep the preset's flags. Sanitizer builds keep their own level.
function(escape_test_sources target)
  target_compile_options(${target} PRIVATE ${ESCAPE_WARNINGS})
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

# escape_bench(NAME LIBS ...): one Google Benchmark program from bench/<dir>/.
function(escape_bench name)
  cmake_parse_arguments(B "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${B_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  escape_test_sources(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
