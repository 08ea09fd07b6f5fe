# zelkor_add_test(<name> SOURCES <files...> [NATIVE_SOURCES <files...>] [LIBS <libs...>] [GUI]
#                 [PARTS <parts...> | SHARDS <n>] [COST <seconds>] [LAUNCHER <script>])
#
# NATIVE_SOURCES hold the checks against Linux peer tools, which cannot run
# under Wine: they are left out of the Windows program rather than skipped.
# Every test program reuses one precompiled header (tests/support/test_pch.h)
# and is compiled as one unity source, its files joined: most of a test file's
# compile time goes to the templates that every file of the program shares.
# The files of a program therefore share their anonymous namespaces: a
# helper's name is unique within its program, and a helper that several files
# need lives in a header of the folder.
# Native: a GoogleTest program whose cases CTest discovers one by one.
# Win: the same program run under Wine by tools/wine-exec.sh, one CTest test per
# program (one Wine start per program keeps the suite fast). GUI tests each hold
# one virtual X display of their own (zelkor_gui_tests below).
# PARTS (Win): a long program runs as one CTest test per part, <name>_<part>,
# each running the parameterized cases whose parameter name is <part>, so
# that no single test comes near CTest's time-out.
# SHARDS (Win): a long program runs as <n> CTest tests, <name>_shard<i>, each
# the i-th share of its cases (GoogleTest's sharding): they run side by side,
# where the whole program would be the last test still running.
# COST (Win): about the seconds each of its CTest tests takes under Wine on a
# busy machine. CTest starts the costliest tests first; in a fresh build it has
# no times of an earlier run, and a long program started last would keep the
# whole run waiting for it alone.
# LAUNCHER (Win): a script that starts the program itself, given
# tools/wine-exec.sh, the program and its arguments (e.g. once per time zone,
# with a reference worked out beside it).
# zelkor_test_code(<target>)
#
# Test code is compiled without optimisation: it is most of the build's work,
# and a test runs its own code once, while the product code it calls keeps the
# options of the build type. Targets that reuse the tests' precompiled header
# must take this too, as reuse needs the same options.
function(zelkor_test_code target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

if(ZELKOR_TESTS)
  if(ZELKOR_WIN)
    find_package(GTest REQUIRED CONFIG)
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)

  # GoogleTest and the heavy standard headers, compiled once for all tests.
  zelkor_shared_pch(zelkor_test_pch ${CMAKE_SOURCE_DIR}/tests/support/test_pch.h LIBS GTest::gtest)
  zelkor_test_code(zelkor_test_pch)
endif()

set(ZELKOR_WINE_EXEC ${CMAKE_SOURCE_DIR}/tools/wine-exec.sh)
# Every Windows test program writes a first line as it starts, and fails
# where a case skipped (see the files): each compiled once for all programs.
if(ZELKOR_TESTS AND ZELKOR_WIN)
  add_library(zelkor_test_start_line OBJECT ${CMAKE_SOURCE_DIR}/tests/support/start_line.cpp)
  add_library(zelkor_test_skip_is_failure OBJECT ${CMAKE_SOURCE_DIR}/tests/support/skip_is_failure.cpp)
  foreach(target zelkor_test_start_line zelkor_test_skip_is_failure)
    target_link_libraries(${target} PRIVATE GTest::gtest)
    zelkor_test_code(${target})
  endforeach()
endif()

# zelkor_wine_tests(<tests...>)
#
# Each of these Windows tests holds one of the virtual X displays that
# tools/run-win-tests.sh starts, with that display's Wine prefix and server,
# for its whole run (CTest's resource "displays", one slot each). A Wine server
# is one thread that answers every file, window and message call of its
# prefix's programs: tests side by side in one prefix wait for each other there.
function(zelkor_wine_tests)
  set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS displays:1)
endfunction()

# zelkor_gui_tests(<tests...>)
#
# Tests that open windows, labelled "gui", each on a display of its own
# (zelkor_wine_tests): window tests run side by side, yet focus, the clipboard
# and real X input never reach another test's windows.
function(zelkor_gui_tests)
  zelkor_wine_tests(${ARGN})
  set_tests_properties(${ARGN} PROPERTIES LABELS gui)
endfunction()

function(zelkor_add_test name)
  cmake_parse_arguments(ARG "GUI" "LAUNCHER;SHARDS;COST" "SOURCES;NATIVE_SOURCES;LIBS;PARTS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(NOT ZELKOR_WIN)
    target_sources(${name} PRIVATE ${ARG_NATIVE_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM zelkor_test_pch)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${ZELKOR_UNITY} UNITY_BUILD_BATCH_SIZE 0)
  zelkor_test_code(${name})
  # Wine sees the Linux root as drive Z:.
  if(ZELKOR_WIN)
    set(data_dir "Z:${CMAKE_SOURCE_DIR}/tests/data")
  else()
    set(data_dir "${CMAKE_SOURCE_DIR}/tests/data")
  endif()
  target_compile_definitions(${name} PRIVATE ZELKOR_TEST_DATA_DIR="${data_dir}")
  if(ZELKOR_WIN)
    # Brief output hides skipped cases, so a skip fails the program instead.
    target_link_libraries(${name} PRIVATE zelkor_test_skip_is_failure zelkor_test_start_line)
    set(tests)
    set(exec ${ARG_LAUNCHER} ${ZELKOR_WINE_EXEC})
    if(ARG_PARTS)
      foreach(part ${ARG_PARTS})
        add_test(NAME ${name}_${part}
          COMMAND ${exec} $<TARGET_FILE:${name}> --gtest_brief=1 --gtest_filter=*/${part})
        list(APPEND tests ${name}_${part})
      endforeach()
    elseif(ARG_SHARDS)
      math(EXPR last "${ARG_SHARDS} - 1")
      foreach(shard RANGE ${last})
        add_test(NAME ${name}_shard${shard} COMMAND ${exec} $<TARGET_FILE:${name}> --gtest_brief=1)
        set_tests_properties(${name}_shard${shard} PROPERTIES
          ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
        list(APPEND tests ${name}_shard${shard})
      endforeach()
    else()
      add_test(NAME ${name} COMMAND ${exec} $<TARGET_FILE:${name}> --gtest_brief=1)
      set(tests ${name})
    endif()
    # The tests expect English dates and numbers, whatever the developer's own locale.
    foreach(test ${tests})
      get_test_property(${test} ENVIRONMENT environment)
      if(NOT environment)
        set(environment)
      endif()
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment};LC_ALL=C.UTF-8")
    endforeach()
    if(ARG_COST)
      set_tests_properties(${tests} PROPERTIES COST ${ARG_COST})
    endif()
    if(ARG_GUI)
      zelkor_gui_tests(${tests})
    else()
      zelkor_wine_tests(${tests})
    endif()
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# zelkor_add_e2e_test(<name> SCRIPT <script.sh> [ARGS <args...>] [TIMEOUT <seconds>])
#
# An end-to-end test: a script that drives Windows programs under Wine with
# real X input (tests/e2e/e2e_lib.sh). It holds a display of its own and skips
# (exit 77) where there is no display or no xdotool. Each of its waits ends as
# soon as what it waits for is there and fails by itself, naming the wait, after
# minutes; the time-out only ends a script that hangs outside its waits, so it
# lies far above the minute such a test takes on a quiet machine: a busy
# machine makes the test slower, not failing.
function(zelkor_add_e2e_test name)
  cmake_parse_arguments(ARG "" "SCRIPT;TIMEOUT" "ARGS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 1200)
  endif()
  add_test(NAME ${name} COMMAND ${ARG_SCRIPT} ${ARG_ARGS})
  zelkor_gui_tests(${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} SKIP_RETURN_CODE 77
    ENVIRONMENT "ZELKOR_E2E_PROBE=$<TARGET_FILE:window_probe>")
endfunction()
