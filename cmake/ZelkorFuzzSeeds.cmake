# Where a fuzz target's seeds live, for both runs of the targets: `make fuzz`
# (fuzz/, which writes them beside each target for tools/run-fuzzers.sh) and
# the replay in the test build (tests/fuzz-replay/).
#
# The seeds of fuzz_<name> are the folder fuzz/seeds/<name> and the test-data
# folders that a "fuzz/seeds/<name>.from" file names, one a line, from the
# repository's root.
function(zelkor_fuzz_seeds name out)
  set(dir ${CMAKE_SOURCE_DIR}/fuzz/seeds)
  # A seed folder or a "from" file added or changed configures the build again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dir})
  set(seeds)
  if(IS_DIRECTORY ${dir}/${name})
    list(APPEND seeds ${dir}/${name})
  endif()
  if(EXISTS ${dir}/${name}.from)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dir}/${name}.from)
    file(STRINGS ${dir}/${name}.from from_dirs)
    foreach(from ${from_dirs})
      list(APPEND seeds ${CMAKE_SOURCE_DIR}/${from})
    endforeach()
  endif()
  set(${out} ${seeds} PARENT_SCOPE)
endfunction()
