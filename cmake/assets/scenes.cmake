# Scenes and templates are JSON: copied as they are. Fixture scenes of tests/scenes/ join
# the game's scenes so that tests, benchmarks and the sandbox load them by name.
file(GLOB_RECURSE scene_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/content/scenes/*.json ${PROJECT_SOURCE_DIR}/tests/scenes/*.json)
file(GLOB_RECURSE template_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/templates/*.json)
set(copied "")
foreach(src ${scene_sources})
  get_filename_component(name ${src} NAME)
  set(dst ${CORVANE_ASSET_DIR}/scenes/${name})
  add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst} DEPENDS ${src}
                     COMMENT "scene ${name}" VERBATIM)
  list(APPEND copied ${dst})
endforeach()
foreach(src ${template_sources})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/content/templates ${src})
  set(dst ${CORVANE_ASSET_DIR}/templates/${rel})
  add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst} DEPENDS ${src}
                     COMMENT "template ${rel}" VERBATIM)
  list(APPEND copied ${dst})
endforeach()
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${copied})
