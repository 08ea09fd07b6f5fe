# System libraries that only some tools need are bound when one of their
# functions is first called, not at the start: under Wine every library bound
# at the start (with the libraries it binds itself) adds to the time until the
# main window shows. zelkor_delay_import(<target> <dll> <functions...>) makes
# an import library of that kind for the functions the program calls; a
# function missing from the list fails to link, naming it.
find_program(ZELKOR_DLLTOOL NAMES x86_64-w64-mingw32-dlltool dlltool REQUIRED)

function(zelkor_delay_import target dll)
  set(folder ${CMAKE_BINARY_DIR}/delay-imports)
  set(def ${folder}/${target}.def)
  set(library ${folder}/lib${target}.a)
  list(JOIN ARGN "\n" exports)
  file(CONFIGURE OUTPUT ${def} CONTENT "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
  if(NOT EXISTS ${library} OR ${def} IS_NEWER_THAN ${library})
    execute_process(COMMAND ${ZELKOR_DLLTOOL} --input-def ${def} --dllname ${dll} --output-delaylib ${library}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dlltool could not write ${library}")
    endif()
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  # delayimp holds the helper that loads the library at the first call.
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${library} INTERFACE_LINK_LIBRARIES delayimp)
endfunction()

zelkor_delay_import(zelkor_delay_bcrypt bcrypt.dll BCryptGenRandom)
zelkor_delay_import(zelkor_delay_comctl32 comctl32.dll InitCommonControlsEx)
zelkor_delay_import(zelkor_delay_msimg32 msimg32.dll TransparentBlt)
zelkor_delay_import(zelkor_delay_shell32 shell32.dll ShellExecuteExW)
zelkor_delay_import(zelkor_delay_winmm winmm.dll PlaySoundW waveOutGetNumDevs)
