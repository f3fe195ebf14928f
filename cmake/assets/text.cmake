# The string tables, one per language (content/text/<code>.json), copied into the asset
# tree (text/): adding a language is adding a file there.
file(GLOB text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/text/*.json)
set(text_outputs "")
foreach(src ${text_sources})
  get_filename_component(name ${src} NAME)
  set(dst ${CORVANE_ASSET_DIR}/text/${name})
  add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst} DEPENDS ${src}
                     COMMENT "string table ${name}" VERBATIM)
  list(APPEND text_outputs ${dst})
endforeach()
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${text_outputs})
