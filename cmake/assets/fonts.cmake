# The game's one font, DejaVu Sans from Debian, copied into the asset tree.
set(font_src /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(font_bold_src /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(font_dst ${CORVANE_ASSET_DIR}/fonts/DejaVuSans.ttf)
set(font_bold_dst ${CORVANE_ASSET_DIR}/fonts/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT ${font_dst} ${font_bold_dst}
  COMMAND ${CMAKE_COMMAND} -E copy ${font_src} ${font_dst}
  COMMAND ${CMAKE_COMMAND} -E copy ${font_bold_src} ${font_bold_dst}
  DEPENDS ${font_src} ${font_bold_src} COMMENT "fonts" VERBATIM)
set_property(GLOBAL APPEND PROPERTY CORVANE_ASSET_OUTPUTS ${font_dst} ${font_bold_dst})
