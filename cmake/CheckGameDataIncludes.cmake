# Run as a test (cmake -P): every file of the game-data library, of the content
# tool and of the local server includes, from Script/, only headers of the
# game-data library, so neither tool needs the client's game layer to build.
# Inputs: SOURCE_DIR (the repository) and SOURCES (the library's sources, ';'-separated).
cmake_minimum_required(VERSION 3.25)

set(allowed "")
foreach(source IN LISTS SOURCES)
  string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
  file(RELATIVE_PATH header "${SOURCE_DIR}" "${header}")
  list(APPEND allowed "${header}")
endforeach()
# Header-only files of the data folder belong to the library; a data header
# whose source the game layer builds does not.
file(GLOB_RECURSE data_headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/Script/Data/*.h")
foreach(header IN LISTS data_headers)
  string(REGEX REPLACE "\\.h$" ".cpp" source "${header}")
  if(NOT EXISTS "${SOURCE_DIR}/${source}")
    list(APPEND allowed "${header}")
  endif()
endforeach()

file(GLOB_RECURSE pending "${SOURCE_DIR}/tools/content/*.cpp" "${SOURCE_DIR}/tools/content/*.h"
     "${SOURCE_DIR}/tools/server/*.cpp" "${SOURCE_DIR}/tools/server/*.h")
list(APPEND pending ${SOURCES})
set(seen "")
set(faults "")
while(pending)
  list(POP_FRONT pending file)
  if(file IN_LIST seen)
    continue()
  endif()
  list(APPEND seen "${file}")
  file(STRINGS "${file}" lines REGEX "^#include \"Script/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    if(NOT included IN_LIST allowed)
      file(RELATIVE_PATH where "${SOURCE_DIR}" "${file}")
      list(APPEND faults "${where} includes ${included}, which is outside the game-data library")
    else()
      list(APPEND pending "${SOURCE_DIR}/${included}")
    endif()
  endforeach()
endwhile()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH seen count)
message(STATUS "${count} files reach only the game-data library")
