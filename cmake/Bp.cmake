# Build helpers shared by every folder.
include(GoogleTest)

# bp_library(<name> [EXCLUDE <subfolders>...] [DEPS <targets>...]): a static library of every
# source below the current folder but the excluded subfolders (libraries of their own).
function(bp_library name)
  cmake_parse_arguments(A "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(dir ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# bp_tests(<name> [DEPS <targets>...]): one test program of every .cpp in the current folder. Each
# test runs in a process of its own, and the test <name>.whole runs them all in one, so that a
# test that depends on what another left behind fails.
function(bp_tests name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE bp_test_main ${A_DEPS})
  # The cases a bp_xvfb_test runs on an X server are registered there only, not offscreen too.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                       TEST_FILTER "-$<JOIN:$<TARGET_PROPERTY:${name},BP_XVFB_FILTERS>,:>"
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  add_test(NAME ${name}.whole COMMAND ${name})
  # The longest tests: started first, so that they do not run on alone at the end; one run of
  # every test takes longer than the usual limit on a small machine.
  set_tests_properties(${name}.whole PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" COST 1000
                                                TIMEOUT 1200)
endfunction()

# bp_benchmark(<name> [PLAIN|QT] [WINDOW] SOURCES <files>... [DEPS <targets>...]): built and run
# by `make bench` only. A PLAIN one is a timing program of its own on bench/support instead of a
# Google Benchmark; a QT one is a Google Benchmark run inside a QApplication. A WINDOW one shows
# windows: it runs offscreen and on xcb (tools/run-benchmarks), named in bench/windowed.txt.
function(bp_benchmark name)
  cmake_parse_arguments(A "PLAIN;QT;WINDOW" "" "SOURCES;DEPS" ${ARGN})
  if(A_WINDOW)
    set_property(GLOBAL APPEND PROPERTY BP_WINDOWED_BENCHMARKS ${name})
  endif()
  add_executable(${name} EXCLUDE_FROM_ALL ${A_SOURCES})
  if(A_PLAIN)
    target_link_libraries(${name} PRIVATE bp_bench_support ${A_DEPS})
  elseif(A_QT)
    target_link_libraries(${name} PRIVATE bp_bench_qtmain ${A_DEPS})
  else()
    target_link_libraries(${name} PRIVATE benchmark::benchmark benchmark::benchmark_main ${A_DEPS})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_dependencies(benchmarks ${name})
endfunction()

# bp_fuzzer(<name> SOURCES <files>... [SEEDS <globs>...] [DEPS <targets>...]): a libFuzzer
# target, with -DBP_FUZZ=ON. The files the SEEDS globs match start its corpus (tools/run-fuzzers
# gives each a leading "@" byte: one copy, for the readers whose first byte is a repeat count).
function(bp_fuzzer name)
  if(NOT BP_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;SEEDS;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${name})
  if(A_SEEDS)
    file(GLOB seeds CONFIGURE_DEPENDS ${A_SEEDS})
    list(JOIN seeds "\n" seed_lines)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz-seeds/${name}.txt "${seed_lines}\n")
  endif()
endfunction()

# bp_xvfb_test(<name> <target> [SCREEN <WxHxD>] [WINDOW_MANAGER <program>] [<args>...]): the
# test <name> runs <target> with the arguments on Qt's xcb platform against an Xvfb server of its
# own (640x480x24 unless SCREEN is given), under the window manager when one is named, which the
# fixture tests <name>_xvfb_start and <name>_xvfb_stop start on a free display and stop by their
# process ids (tests/support/xvfb.sh).
function(bp_xvfb_test name target)
  cmake_parse_arguments(A "" "SCREEN;WINDOW_MANAGER" "" ${ARGN})
  if(NOT A_SCREEN)
    set(A_SCREEN 640x480x24)
  endif()
  foreach(arg ${A_UNPARSED_ARGUMENTS})
    if(arg MATCHES "^--gtest_filter=(.+)$")
      set_property(TARGET ${target} APPEND PROPERTY BP_XVFB_FILTERS "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(state ${CMAKE_CURRENT_BINARY_DIR}/${name}_xvfb)
  set(xvfb ${PROJECT_SOURCE_DIR}/tests/support/xvfb.sh)
  add_test(NAME ${name}_xvfb_start COMMAND ${xvfb} start ${state} ${A_SCREEN} ${A_WINDOW_MANAGER})
  add_test(NAME ${name}_xvfb_stop COMMAND ${xvfb} stop ${state})
  add_test(NAME ${name} COMMAND ${xvfb} run ${state} $<TARGET_FILE:${target}>
                                ${A_UNPARSED_ARGUMENTS})
  set_tests_properties(${name}_xvfb_start PROPERTIES FIXTURES_SETUP ${name}_xvfb)
  set_tests_properties(${name}_xvfb_stop PROPERTIES FIXTURES_CLEANUP ${name}_xvfb)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${name}_xvfb TIMEOUT 120)
endfunction()
