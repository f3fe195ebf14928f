# The fixture heightfield "Fixtures/Hills" for physics tests and fixture scenes.
set(fixture_hills ${CORVANE_ASSET_DIR}/terrain/Fixtures/Hills.height)
add_custom_command(OUTPUT ${fixture_hills}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVANE_ASSET_DIR}/terrain/Fixtures
  COMMAND fixtureterrain ${fixture_hills}
  DEPENDS fixtureterrain COMMENT "terrain Fixtures/Hills" VERBATIM)
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${fixture_hills})
