# Every content/models/<Name>.cpp is one model recipe: a tiny program linked to modelkit
# that writes models/<Name>.glb. Each model depends only on its own recipe (and modelkit),
# so editing one recipe regenerates only that model.
file(GLOB model_recipes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/models/*.cpp)
set(model_outputs "")
foreach(src ${model_recipes})
  get_filename_component(name ${src} NAME_WE)
  set(exe model_${name})
  add_executable(${exe} ${src})
  target_link_libraries(${exe} PRIVATE modelkit_main corvane_warnings)
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools/models)
  set(dst ${CORVANE_ASSET_DIR}/models/${name}.glb)
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVANE_ASSET_DIR}/models
    COMMAND ${exe} ${dst}
    DEPENDS ${exe} COMMENT "model ${name}" VERBATIM)
  list(APPEND model_outputs ${dst})
endforeach()
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${model_outputs})
