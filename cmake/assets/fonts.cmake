# The game's fonts, DejaVu Sans from Debian, copied into the asset tree: the regular and
# bold faces, and the condensed one for running text in narrow panels (the store). Only
# the faces something names: each is about 0.7 MB of every download.
set(font_dir /usr/share/fonts/truetype/dejavu)
set(font_outputs "")
foreach(face DejaVuSans DejaVuSans-Bold DejaVuSansCondensed)
  set(src ${font_dir}/${face}.ttf)
  set(dst ${CORVANE_ASSET_DIR}/fonts/${face}.ttf)
  add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
                     DEPENDS ${src} COMMENT "font ${face}" VERBATIM)
  list(APPEND font_outputs ${dst})
endforeach()
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${font_outputs})
# Their licence goes with them wherever the asset tree goes (an install, the page's data).
set(font_licence ${CORVANE_ASSET_DIR}/fonts/LICENSE-DejaVu.txt)
add_custom_command(OUTPUT ${font_licence}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/content/fonts/LICENSE-DejaVu.txt ${font_licence}
  DEPENDS ${PROJECT_SOURCE_DIR}/content/fonts/LICENSE-DejaVu.txt COMMENT "the fonts' licence" VERBATIM)
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${font_licence})
# The fallback for the scripts DejaVu lacks (Chinese, Japanese, Korean): Droid Sans
# Fallback from Debian, 3.4 MB, so on the desktop only; the browser's download leaves it out.
set(fallback_src /usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf)
set(fallback_dst ${CORVANE_ASSET_DIR}/fonts/DroidSansFallback.ttf)
set(fallback_licence ${CORVANE_ASSET_DIR}/fonts/LICENSE-DroidSansFallback.txt)
add_custom_command(OUTPUT ${fallback_dst} ${fallback_licence}
  COMMAND ${CMAKE_COMMAND} -E copy ${fallback_src} ${fallback_dst}
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-droid-fallback/copyright ${fallback_licence}
  DEPENDS ${fallback_src} COMMENT "font DroidSansFallback" VERBATIM)
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${fallback_dst} ${fallback_licence})
