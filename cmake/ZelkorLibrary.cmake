# zelkor_library(<name> [DEPS <libs...>])
#
# A static library from every .cpp file of the calling folder (new files join
# the build without editing a list). Headers are included from the repository
# root: #include "geo/utm.h". In the win build the window libraries (ui/
# folders) reuse one precompiled header (framework/ui/window_pch.h).
function(zelkor_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(sources)
    add_library(${name} STATIC ${sources})
    # A library's files joined 32 at a time: fewer, larger sources repeat
    # the shared headers' work less often (most libraries become one source).
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${ZELKOR_UNITY} UNITY_BUILD_BATCH_SIZE 32)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ZELKOR_WIN AND CMAKE_CURRENT_SOURCE_DIR MATCHES "/ui$")
      target_precompile_headers(${name} REUSE_FROM zelkor_window_pch)
    endif()
  else()
    # Header-only for now: still a target that others can link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# zelkor_shared_pch(<name> <header> [LIBS <libs...>])
#
# One precompiled header for many targets: <name> compiles <header> once and
# the others take it with target_precompile_headers(<target> REUSE_FROM <name>).
# Reuse needs the same compiler options; compile definitions that the header
# does not use may differ.
function(zelkor_shared_pch name header)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles ${header} once for the targets that reuse it.\n")
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_precompile_headers(${name} PRIVATE ${header})
endfunction()

# The window libraries of the win build (the ui/ folders and the program's own
# windows) share one precompiled header.
if(ZELKOR_WIN)
  zelkor_shared_pch(zelkor_window_pch ${CMAKE_SOURCE_DIR}/framework/ui/window_pch.h)
endif()
