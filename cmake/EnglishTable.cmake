# The English string table built into the game (Strings falls back on it where no asset
# tree is found: a tool, a unit test), for the desktop's game library and the browser's
# alike. Editing the table configures again.
function(corvane_english_table target)
  set(table ${PROJECT_SOURCE_DIR}/content/text/en.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(READ ${table} CORVANE_ENGLISH_TABLE)
  configure_file(${PROJECT_SOURCE_DIR}/game/text/EnglishTable.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/EnglishTable.cpp @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/EnglishTable.cpp)
endfunction()
