# A precompiled header set of cmake/pch compiled once, by a holder library of its own, and
# reused by every target of the set: each target compiling the same headers again took
# minutes of a clean build. The holder links what the set's targets link, so that it is
# compiled with the same flags and Qt definitions (else the compiler would not use it).
function(quoven_pch set)
  add_library(quoven_pch_${set} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/holder.cpp)
  target_link_libraries(quoven_pch_${set} PRIVATE ${ARGN})
  target_precompile_headers(quoven_pch_${set} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${set}.h)
endfunction()

function(quoven_use_pch target set)
  if(TARGET quoven_pch_${set})
    target_precompile_headers(${target} REUSE_FROM quoven_pch_${set})
  else()
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${set}.h)
  endif()
endfunction()

# One static library per layer or subsystem: every .cpp under the folder belongs to it,
# so a new form or helper needs no edit here.
# PCH names the precompiled header set of cmake/pch (core or widgets; widgets by default).
function(quoven_library name dir)
  cmake_parse_arguments(ARG "" "PCH" "DEPENDS" ${ARGN})
  if(NOT ARG_PCH)
    set(ARG_PCH widgets)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(sources MATCHES "\\.cpp")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    quoven_use_pch(${name} ${ARG_PCH})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# The test programs' own sources, in the sanitizer build, unoptimised and without debug
# information: the code under test keeps its flags, and the tests compile in half the time.
function(quoven_test_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Asan>:-O0 -g0>)
endfunction()

# One test program per folder under tests/, run by CTest; none while the folder has no tests.
function(quoven_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT sources MATCHES "\\.cpp")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE quoven_testsupport ${ARG_DEPENDS})
  quoven_test_options(${name})
  quoven_use_pch(${name} tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUOVEN_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=0"
    TIMEOUT 1200)
endfunction()
