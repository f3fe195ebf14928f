# Interface textures: tools/uiart writes one SVG per path of content/ui/manifest.txt (into
# the build tree), rsvg-convert rasterises each at its own pixel size to
# textures/<path>.png, and a contact sheet of them all goes to contact/ui.png for review.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ui_manifest ${PROJECT_SOURCE_DIR}/content/ui/manifest.txt)
set(ui_svg_dir ${CMAKE_BINARY_DIR}/uiart)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ui_manifest})
file(GLOB ui_icons CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/ui/icons/*.svg)
file(STRINGS ${ui_manifest} ui_lines)
set(ui_paths "")
foreach(line ${ui_lines})
  string(STRIP "${line}" line)
  if(NOT line STREQUAL "" AND NOT line MATCHES "^#")
    list(APPEND ui_paths ${line})
  endif()
endforeach()

set(ui_svgs "")
foreach(path ${ui_paths})
  list(APPEND ui_svgs ${ui_svg_dir}/${path}.svg)
endforeach()
add_custom_command(OUTPUT ${ui_svgs}
  COMMAND uiart svg ${ui_manifest} ${PROJECT_SOURCE_DIR}/content/ui/icons ${ui_svg_dir}
  DEPENDS uiart ${ui_manifest} ${ui_icons} COMMENT "interface art (SVG)" VERBATIM)

set(ui_pngs "")
foreach(path ${ui_paths})
  set(png ${CORVANE_ASSET_DIR}/textures/${path}.png)
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${ui_svg_dir}/${path}.svg
    DEPENDS ${ui_svg_dir}/${path}.svg COMMENT "texture ${path}" VERBATIM)
  list(APPEND ui_pngs ${png})
endforeach()

set(ui_sheet ${CMAKE_BINARY_DIR}/contact/ui.png)
add_custom_command(OUTPUT ${ui_sheet}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/contact
  COMMAND uiart sheet ${ui_manifest} ${CORVANE_ASSET_DIR}/textures ${CMAKE_BINARY_DIR}/contact/ui.svg
  COMMAND ${RSVG_CONVERT} --format=png --output=${ui_sheet} ${CMAKE_BINARY_DIR}/contact/ui.svg
  DEPENDS uiart ${ui_manifest} ${ui_pngs} COMMENT "contact sheet of the interface art" VERBATIM)
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${ui_pngs} ${ui_sheet})
