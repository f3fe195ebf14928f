# Every content/missions/<Name>.json is a mission recipe: the generator turns it, with the
# kits of content/missions/kits/ and the heights of its terrain recipe, into the scene
# scenes/<Name>.json of the build.
file(GLOB mission_recipes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/missions/*.json)
file(GLOB mission_kits CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/missions/kits/*.json)
set(mission_scenes "")
foreach(src ${mission_recipes})
  get_filename_component(name ${src} NAME_WE)
  if(EXISTS ${PROJECT_SOURCE_DIR}/content/scenes/${name}.json)
    message(FATAL_ERROR "${src}: content/scenes/${name}.json exists too; a scene is written by hand or generated, not both")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
  file(READ ${src} recipe)
  string(JSON terrain_name ERROR_VARIABLE no_terrain GET "${recipe}" terrain)
  set(terrain_src "")
  if(NOT no_terrain AND EXISTS ${PROJECT_SOURCE_DIR}/content/terrain/${terrain_name}.json)
    set(terrain_src ${PROJECT_SOURCE_DIR}/content/terrain/${terrain_name}.json)
  endif()
  set(dst ${CORVANE_ASSET_DIR}/scenes/${name}.json)
  add_custom_command(OUTPUT ${dst}
    COMMAND missionscene ${src} ${PROJECT_SOURCE_DIR}/content/missions/kits ${PROJECT_SOURCE_DIR}/content/terrain ${dst}
    DEPENDS missionscene ${src} ${mission_kits} ${terrain_src} COMMENT "mission scene ${name}" VERBATIM)
  list(APPEND mission_scenes ${dst})
endforeach()
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${mission_scenes})
