# Every content/terrain/<Name>.json is a terrain recipe: the generator writes the height
# grid terrain/<Name>.height, its mesh models/<Name>.glb and the three detail levels
# models/<Piece>-High/-Medium/-Low.glb of each distant scenery piece the recipe lists.
file(GLOB terrain_recipes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/terrain/*.json)
set(terrain_outputs "")
foreach(src ${terrain_recipes})
  get_filename_component(name ${src} NAME_WE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
  file(READ ${src} recipe)
  set(outs ${CORVANE_ASSET_DIR}/terrain/${name}.height ${CORVANE_ASSET_DIR}/models/${name}.glb)
  string(JSON pieces ERROR_VARIABLE no_pieces LENGTH "${recipe}" scenery)
  if(NOT no_pieces AND pieces GREATER 0)
    math(EXPR last "${pieces} - 1")
    foreach(i RANGE ${last})
      string(JSON piece GET "${recipe}" scenery ${i} name)
      foreach(level High Medium Low)
        list(APPEND outs ${CORVANE_ASSET_DIR}/models/${piece}-${level}.glb)
      endforeach()
    endforeach()
  endif()
  add_custom_command(OUTPUT ${outs}
    COMMAND terrain ${src} ${CORVANE_ASSET_DIR}
    DEPENDS terrain ${src} COMMENT "terrain ${name}" VERBATIM)
  list(APPEND terrain_outputs ${outs})
endforeach()
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${terrain_outputs})
