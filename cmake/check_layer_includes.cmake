# The Win32 layer sits below the program's logic: a file in src/win may
# include the platform-free helpers of src/base and its own headers, never a
# header of src/render, src/events, src/settings or src/app. The interfaces
# it implements live in src/base for that reason.
# Run as: cmake -DSOURCE_DIR=<repo> -DSTAMP=<file> -P check_layer_includes.cmake
file(GLOB layer_files ${SOURCE_DIR}/src/win/*.h ${SOURCE_DIR}/src/win/*.cpp)
set(violations "")
foreach(path ${layer_files})
  file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(render|events|settings|app)/")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${path})
    string(STRIP "${line}" line)
    string(APPEND violations "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "src/win includes headers of a higher folder:${violations}")
endif()
file(TOUCH ${STAMP})
