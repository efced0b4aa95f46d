# The pictures are text pixel maps in art/; artwork.py turns each into the
# icon, cursor or bitmap file that quorvel.rc names, in the build tree.
# quorvel.rc also carries the manifest and the version resource.
if(WIN32)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(art_output_dir ${CMAKE_BINARY_DIR}/art)
  file(MAKE_DIRECTORY ${art_output_dir})
  set(art_outputs)
  foreach(output mainicon.ico move1.cur glyph_color.bmp glyph_font.bmp glyph_sound.bmp
                 glyph_alarm.bmp glyph_delete.bmp glyph_ok.bmp glyph_close.bmp)
    get_filename_component(name ${output} NAME_WE)
    set(source ${CMAKE_CURRENT_LIST_DIR}/art/${name}.txt)
    add_custom_command(
      OUTPUT ${art_output_dir}/${output}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/artwork.py ${source}
              ${art_output_dir}/${output}
      DEPENDS ${source} ${CMAKE_CURRENT_LIST_DIR}/artwork.py
      COMMENT "Drawing ${output}"
      VERBATIM)
    list(APPEND art_outputs ${art_output_dir}/${output})
  endforeach()
  # The script also takes the manifest beside it and the version numbers
  # from src/app/Version.h.
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/quorvel.rc PROPERTIES
    OBJECT_DEPENDS "${art_outputs};${CMAKE_CURRENT_LIST_DIR}/quorvel.manifest;${CMAKE_SOURCE_DIR}/src/app/Version.h"
    INCLUDE_DIRECTORIES "${art_output_dir};${CMAKE_CURRENT_LIST_DIR};${CMAKE_SOURCE_DIR}/src")
  list(APPEND QUORVEL_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/quorvel.rc)
endif()
