# zelkor_add_test(<name> SOURCES <files...> [NATIVE_SOURCES <files...>] [LIBS <libs...>] [GUI]
#                 [PARTS <parts...>])
#
# NATIVE_SOURCES hold the checks against Linux peer tools, which cannot run
# under Wine: they are left out of the Windows program rather than skipped.
# Every test program reuses one precompiled header (tests/support/test_pch.h).
# Native: a GoogleTest program whose cases CTest discovers one by one.
# Win: the same program run under Wine by tools/wine-exec.sh, one CTest test per
# program (one Wine start per program keeps the suite fast). GUI tests share the
# one virtual X display, so they hold the "display" lock and never overlap.
# PARTS (Win): a long program runs as one CTest test per part, <name>_<part>,
# each running the parameterized cases whose parameter name is <part>, so
# that no single test comes near CTest's time-out.
if(ZELKOR_TESTS)
  if(ZELKOR_WIN)
    find_package(GTest REQUIRED CONFIG)
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)

  # GoogleTest and the heavy standard headers, compiled once for all tests.
  zelkor_shared_pch(zelkor_test_pch ${CMAKE_SOURCE_DIR}/tests/support/test_pch.h LIBS GTest::gtest)
endif()

set(ZELKOR_WINE_EXEC ${CMAKE_SOURCE_DIR}/tools/wine-exec.sh)

function(zelkor_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;NATIVE_SOURCES;LIBS;PARTS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(NOT ZELKOR_WIN)
    target_sources(${name} PRIVATE ${ARG_NATIVE_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM zelkor_test_pch)
  # Wine sees the Linux root as drive Z:.
  if(ZELKOR_WIN)
    set(data_dir "Z:${CMAKE_SOURCE_DIR}/tests/data")
  else()
    set(data_dir "${CMAKE_SOURCE_DIR}/tests/data")
  endif()
  target_compile_definitions(${name} PRIVATE ZELKOR_TEST_DATA_DIR="${data_dir}")
  if(ZELKOR_WIN)
    # Brief output hides skipped cases, so a skip fails the program instead.
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/skip_is_failure.cpp)
    set(tests)
    if(ARG_PARTS)
      foreach(part ${ARG_PARTS})
        add_test(NAME ${name}_${part}
          COMMAND ${ZELKOR_WINE_EXEC} $<TARGET_FILE:${name}> --gtest_brief=1 --gtest_filter=*/${part})
        list(APPEND tests ${name}_${part})
      endforeach()
    else()
      add_test(NAME ${name} COMMAND ${ZELKOR_WINE_EXEC} $<TARGET_FILE:${name}> --gtest_brief=1)
      set(tests ${name})
    endif()
    # The tests expect English dates and numbers, whatever the developer's own locale.
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")
    if(ARG_GUI)
      set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK display LABELS gui)
    endif()
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# zelkor_add_e2e_test(<name> SCRIPT <script.sh> [ARGS <args...>] [TIMEOUT <seconds>])
#
# An end-to-end test: a script that drives Windows programs under Wine with
# real X input (tests/e2e/e2e_lib.sh). It holds the display alone and skips
# (exit 77) where there is no display or no xdotool.
function(zelkor_add_e2e_test name)
  cmake_parse_arguments(ARG "" "SCRIPT;TIMEOUT" "ARGS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_test(NAME ${name} COMMAND ${ARG_SCRIPT} ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display LABELS gui TIMEOUT ${ARG_TIMEOUT}
    SKIP_RETURN_CODE 77)
endfunction()
