# The game builds the players' own mission recipes when it starts, with the same kits and
# terrain recipes as the campaign's: both are copied into the asset tree (recipes/kits/,
# recipes/terrain/), the one place a recipe's names are looked up in.
file(GLOB kit_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/missions/kits/*.json)
file(GLOB terrain_recipe_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/terrain/*.json)
set(copied "")
foreach(src ${kit_sources} ${terrain_recipe_sources})
  get_filename_component(name ${src} NAME)
  if(src IN_LIST kit_sources)
    set(dst ${CORVANE_ASSET_DIR}/recipes/kits/${name})
  else()
    set(dst ${CORVANE_ASSET_DIR}/recipes/terrain/${name})
  endif()
  add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst} DEPENDS ${src}
                     COMMENT "recipe part ${name}" VERBATIM)
  list(APPEND copied ${dst})
endforeach()
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${copied})
