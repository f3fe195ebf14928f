# What `cmake --install build --prefix P` lays out, and the Debian package made of it
# (`cd build && cpack -G DEB`):
#   P/bin/corvane                                   the game; it finds its assets at
#   P/share/corvane-vektorun/                       ../share/corvane-vektorun from itself
#   P/share/applications/<app id>.desktop           the menu entry
#   P/share/icons/hicolor/<N>x<N>/apps/<app id>.png the icon, rasterised from App/Icon's SVG
#   P/share/metainfo/<app id>.metainfo.xml          the software centre's description
#   P/share/doc/corvane-vektorun/                   the licence and the third-party notices
set(CORVANE_RELEASE_DATE "2027-01-03")
# Installing (and cpack) takes what is built and builds nothing itself: after ./run, which
# builds only the game, it must not go on to build every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# Where the screenshots the metainfo names are published (`screenshots` target: build/screenshots/).
set(CORVANE_SCREENSHOT_URL "https://corvane.org/screenshots" CACHE STRING
    "Where the screenshots of the software-centre metadata are published")

set(desktop_dir ${CMAKE_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/content/desktop/app.desktop.in ${desktop_dir}/${CORVANE_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/content/desktop/app.metainfo.xml.in
               ${desktop_dir}/${CORVANE_APP_ID}.metainfo.xml @ONLY)

# The icon at the usual sizes, each rasterised from the vector drawing (crisp at every size).
set(CORVANE_ICON_SIZES 16 24 32 48 64 128 256 512)
set(icon_svg ${CMAKE_BINARY_DIR}/uiart/App/Icon.svg)
set(icon_pngs "")
foreach(size ${CORVANE_ICON_SIZES})
  set(png ${desktop_dir}/icons/hicolor/${size}x${size}/apps/${CORVANE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_dir}/icons/hicolor/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${png} ${icon_svg}
    DEPENDS ${icon_svg} COMMENT "icon ${size}x${size}" VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${icon_pngs})
add_dependencies(desktop_files assets)  # the icon's SVG is drawn with the interface art

# Everything a player needs, and no more: what ./run builds.
add_custom_target(play DEPENDS corvane scene_pictures desktop_files)

# The licence file of the package: ours, then what the game ships and links.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence_text)
file(READ ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.md notices_text)
file(WRITE ${desktop_dir}/copyright "Corvane Vektorun\n\n${licence_text}\n\n${notices_text}")

install(TARGETS corvane RUNTIME DESTINATION bin)
install(DIRECTORY ${CORVANE_ASSET_DIR}/ DESTINATION share/corvane-vektorun)
install(FILES ${desktop_dir}/${CORVANE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${desktop_dir}/${CORVANE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${desktop_dir}/icons/ DESTINATION share/icons)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.md ${desktop_dir}/copyright
        DESTINATION share/doc/corvane-vektorun)

# Screenshots for the software centre (not part of the build): the game's own frames.
set(shot_dir ${CMAKE_BINARY_DIR}/screenshots)
set(shots "")
foreach(scene MainMenu Mission1 SelectionMenu)
  add_custom_command(OUTPUT ${shot_dir}/${scene}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${shot_dir}/data
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen MESA_SHADER_CACHE_DISABLE=true ALSOFT_DRIVERS=null
            CORVANE_NO_MESSAGE_BOX=1
            $<TARGET_FILE:corvane> --assets ${CORVANE_ASSET_DIR} --data-dir ${shot_dir}/data --scene ${scene}
            --seconds 4 --fixed-dt 0.0166667 --window 1280x720 --seed 1 --screenshot ${shot_dir}/${scene}.png
    DEPENDS play COMMENT "screenshot of ${scene}" VERBATIM)
  list(APPEND shots ${shot_dir}/${scene}.png)
endforeach()
add_custom_target(screenshots DEPENDS ${shots})

# The Debian package: its dependencies are those of the libraries linked (dpkg-shlibdeps),
# plus the GL library that SDL and libepoxy load at run time and Mesa's drivers (which
# draw in software where there is no graphics card).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane-vektorun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Corvane Vektorun developers")
set(CPACK_PACKAGE_CONTACT "The Corvane Vektorun developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "helicopter combat game for touch screens and desktops")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "helicopter combat game for touch screens and desktops
 Pick an aircraft in the hangar and one of eight missions, and fly an attack
 helicopter against tanks, missile launchers, convoys, an enemy helicopter,
 infantry and structures, with tilt and touch, the keyboard, the mouse or a
 gamepad.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libgl1-mesa-dri")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
