# Sounds are synthesised by tools/soundsynth from its recipes: one run writes every WAV
# that content/sounds/manifest.txt lists (sounds/<path>.wav).
set(sound_manifest ${PROJECT_SOURCE_DIR}/content/sounds/manifest.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sound_manifest})
file(STRINGS ${sound_manifest} sound_lines)
set(sound_outputs "")
foreach(line ${sound_lines})
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  list(APPEND sound_outputs ${CORVANE_ASSET_DIR}/sounds/${line}.wav)
endforeach()
add_custom_command(OUTPUT ${sound_outputs}
  COMMAND soundsynth ${sound_manifest} ${CORVANE_ASSET_DIR}/sounds
  DEPENDS soundsynth ${sound_manifest} COMMENT "sounds" VERBATIM)
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${sound_outputs})
