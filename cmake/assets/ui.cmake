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

# Mission pictures of missions whose scene exists (written by hand or generated from a
# mission recipe) are views of that scene, rendered by the game itself (3D view only, on
# SDL's offscreen window) once everything else is built, and framed by uiart like the
# placeholders the others keep until their scene is made.
set(ui_rendered "")
foreach(path ${ui_paths})
  if(path MATCHES "^SelectionMenu/(Mission[1-8])$")
    if(EXISTS ${PROJECT_SOURCE_DIR}/content/scenes/${CMAKE_MATCH_1}.json OR
       EXISTS ${PROJECT_SOURCE_DIR}/content/missions/${CMAKE_MATCH_1}.json)
      list(APPEND ui_rendered ${path})
    endif()
  endif()
endforeach()

set(ui_pngs "")
foreach(path ${ui_paths})
  set(png ${CORVANE_ASSET_DIR}/textures/${path}.png)
  get_filename_component(png_dir ${png} DIRECTORY)
  if(path IN_LIST ui_rendered)
    continue()
  endif()
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${ui_svg_dir}/${path}.svg
    DEPENDS ${ui_svg_dir}/${path}.svg COMMENT "texture ${path}" VERBATIM)
  list(APPEND ui_pngs ${png})
endforeach()

get_property(ui_other_assets GLOBAL PROPERTY CORVANE_ASSET_OUTPUTS)
set(ui_drawn_pngs ${ui_pngs})
set(ui_rendered_pngs "")
set(ui_shot_dir ${CMAKE_BINARY_DIR}/missionshots)
foreach(path ${ui_rendered})
  string(REGEX REPLACE "^SelectionMenu/" "" mission ${path})
  set(shot ${ui_shot_dir}/${mission}.png)
  set(svg ${ui_shot_dir}/${mission}.svg)
  set(png ${CORVANE_ASSET_DIR}/textures/${path}.png)
  add_custom_command(OUTPUT ${shot}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ui_shot_dir}/data-${mission}
    # The GL driver keeps allocations of its own past exit, which the sanitizer build would
    # report as leaks of the game (the windowed tests turn the report off the same way).
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen MESA_SHADER_CACHE_DISABLE=true ALSOFT_DRIVERS=null
            CORVANE_NO_MESSAGE_BOX=1
            ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:corvane> --assets ${CORVANE_ASSET_DIR} --data-dir ${ui_shot_dir}/data-${mission}
            --scene ${mission} --frames 90 --fixed-dt 0.0166667 --window 968x692 --seed 1 --no-gui
            --screenshot ${shot}
    DEPENDS corvane ${CORVANE_ASSET_DIR}/scenes/${mission}.json ${ui_other_assets} ${ui_drawn_pngs}
    COMMENT "view of ${mission} for its picture" VERBATIM)
  add_custom_command(OUTPUT ${png}
    COMMAND uiart photo ${path} ${shot} ${PROJECT_SOURCE_DIR}/content/ui/icons ${svg}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS uiart ${shot} COMMENT "texture ${path} (from the scene)" VERBATIM)
  list(APPEND ui_rendered_pngs ${png})
endforeach()

set(ui_sheet ${CMAKE_BINARY_DIR}/contact/ui.png)
add_custom_command(OUTPUT ${ui_sheet}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/contact
  COMMAND uiart sheet ${ui_manifest} ${CORVANE_ASSET_DIR}/textures ${CMAKE_BINARY_DIR}/contact/ui.svg
  COMMAND ${RSVG_CONVERT} --format=png --output=${ui_sheet} ${CMAKE_BINARY_DIR}/contact/ui.svg
  DEPENDS uiart ${ui_manifest} ${ui_drawn_pngs} ${ui_rendered_pngs} COMMENT "contact sheet of the interface art" VERBATIM)
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${ui_drawn_pngs})
# The rendered pictures need the game, which needs the other assets: a target of their own
# (with the contact sheet, which shows them), built with everything else.
add_custom_target(scene_pictures ALL DEPENDS ${ui_rendered_pngs} ${ui_sheet})
