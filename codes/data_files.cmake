# The data files the number tools read next to the program, made by the build
# into bin/ (both builds: the native tests read them too): the prime tables
# from our own sieve, the digits of pi from Debian's `pi`, and the word list.
find_program(ZELKOR_DATA_PYTHON NAMES python3 REQUIRED)
find_program(ZELKOR_PI_COMMAND NAMES pi REQUIRED)
set(code_data_dir ${CMAKE_BINARY_DIR}/bin)
set(ZELKOR_CODE_DATA_DIR ${code_data_dir} CACHE INTERNAL "Folder of the generated prime tables and digit files")

set(make_primes ${CMAKE_SOURCE_DIR}/tools/data/make_primes.py)
set(make_pi ${CMAKE_SOURCE_DIR}/tools/data/make_pi.py)
add_custom_command(
  OUTPUT ${code_data_dir}/Primzahl10M.bin
  COMMAND ${CMAKE_COMMAND} -E make_directory ${code_data_dir}
  COMMAND ${ZELKOR_DATA_PYTHON} ${make_primes} 10000000 ${code_data_dir}/Primzahl10M.bin
  DEPENDS ${make_primes}
  COMMENT "Sieving the first 10,000,000 primes"
  VERBATIM)
add_custom_command(
  OUTPUT ${code_data_dir}/Primzahl10K.bin
  COMMAND ${CMAKE_COMMAND} -E make_directory ${code_data_dir}
  COMMAND ${ZELKOR_DATA_PYTHON} ${make_primes} 10000 ${code_data_dir}/Primzahl10K.bin
  DEPENDS ${make_primes}
  VERBATIM)
add_custom_command(
  OUTPUT ${code_data_dir}/Pi.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${code_data_dir}
  COMMAND ${ZELKOR_DATA_PYTHON} ${make_pi} 1000000 ${code_data_dir}/Pi.txt --pi ${ZELKOR_PI_COMMAND}
  DEPENDS ${make_pi}
  COMMENT "Writing 1,000,000 decimals of pi"
  VERBATIM)
add_custom_command(
  OUTPUT ${code_data_dir}/Tiere.txt
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/Tiere.txt ${code_data_dir}/Tiere.txt
  DEPENDS ${CMAKE_SOURCE_DIR}/data/Tiere.txt
  VERBATIM)
add_custom_target(zelkor_code_data ALL
  DEPENDS ${code_data_dir}/Primzahl10M.bin ${code_data_dir}/Primzahl10K.bin ${code_data_dir}/Pi.txt
          ${code_data_dir}/Tiere.txt)
