# The browser build (emscripten, WebGL 2): the engine and the game as one wasm module
# with the page, in build-web/www. Configured by scripts/setup-web.sh with the `web`
# preset; the desktop build never reads this file.
#
# The asset tree is the desktop build's (its generators run natively), packed into the
# page's packages (scripts/make-web-packages.py). Bullet is Debian's source of the installed version, built for
# wasm by the setup step into build-web/_deps/bullet-wasm. The header-only libraries are
# Debian's own headers, reached through links so that the rest of /usr/include (the
# desktop's C library) stays out of the wasm compiler's path.

set(CORVANE_BULLET_WASM "${CMAKE_BINARY_DIR}/_deps/bullet-wasm" CACHE PATH "Bullet built for wasm")
set(CORVANE_TEXT_WASM "${CMAKE_BINARY_DIR}/_deps/text-wasm" CACHE PATH "FreeType, HarfBuzz and FriBiDi built for wasm")
set(CORVANE_NATIVE_ASSETS "${PROJECT_SOURCE_DIR}/build/assets" CACHE PATH "the desktop build's asset tree")
if(NOT EXISTS "${CORVANE_BULLET_WASM}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "no Bullet for wasm in ${CORVANE_BULLET_WASM}: run ./run --web (scripts/setup-web.sh)")
endif()
if(NOT EXISTS "${CORVANE_TEXT_WASM}/lib/libharfbuzz.a")
  message(FATAL_ERROR "no text libraries for wasm in ${CORVANE_TEXT_WASM}: run ./run --web (scripts/setup-web.sh)")
endif()
if(NOT EXISTS "${CORVANE_NATIVE_ASSETS}/scenes")
  message(FATAL_ERROR "no asset tree at ${CORVANE_NATIVE_ASSETS}: build the desktop game first (./run or ./test)")
endif()

set(WEB_INCLUDE "${CMAKE_BINARY_DIR}/_deps/include")
file(MAKE_DIRECTORY "${WEB_INCLUDE}")
foreach(dir glm nlohmann stb)
  if(NOT EXISTS "${WEB_INCLUDE}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${WEB_INCLUDE}/${dir}" SYMBOLIC)
  endif()
endforeach()
if(NOT EXISTS "${WEB_INCLUDE}/tiny_gltf.h")
  file(CREATE_LINK "/usr/include/tiny_gltf.h" "${WEB_INCLUDE}/tiny_gltf.h" SYMBOLIC)
endif()

# C++ exceptions through JavaScript rather than wasm's own: the page's frame loop leaves
# main by a JavaScript throw, which wasm exception handling would treat as a C++ unwind,
# running the destructors of the app that the page goes on using.
set(WEB_FLAGS -fexceptions)
add_compile_options(${WEB_FLAGS})
add_link_options(${WEB_FLAGS})

add_library(corvane_warnings INTERFACE)
# clang 14 warns that the experimental coroutine traits will go, which is why
# platform/core/Coroutine.h takes <coroutine> wherever it exists.
target_compile_options(corvane_warnings INTERFACE -Wall -Wextra -Werror -Wno-deprecated-experimental-coroutine)

# What the desktop gets from shared libraries (stb's and tinygltf's implementations).
add_library(web_thirdparty STATIC "${PROJECT_SOURCE_DIR}/web/ThirdParty.cpp")
target_include_directories(web_thirdparty SYSTEM PRIVATE "${WEB_INCLUDE}" "${WEB_INCLUDE}/stb")

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.cpp)
# The desktop's window and devices are SDL's; the page has its own host.
list(REMOVE_ITEM PLATFORM_SOURCES ${PROJECT_SOURCE_DIR}/platform/app/DesktopHost.cpp
     ${PROJECT_SOURCE_DIR}/platform/input/SdlInputDevice.cpp)
add_library(platform STATIC ${PLATFORM_SOURCES})
target_include_directories(platform PUBLIC ${PROJECT_SOURCE_DIR})
target_include_directories(platform SYSTEM PUBLIC "${WEB_INCLUDE}")
target_include_directories(platform SYSTEM PRIVATE "${CORVANE_BULLET_WASM}/include" "${WEB_INCLUDE}/stb"
  "${CORVANE_TEXT_WASM}/include/freetype2" "${CORVANE_TEXT_WASM}/include/harfbuzz" "${CORVANE_TEXT_WASM}/include/fribidi")
target_compile_definitions(platform PRIVATE CORVANE_NO_THREADS=1)
target_link_libraries(platform PRIVATE corvane_warnings web_thirdparty
  "${CORVANE_BULLET_WASM}/lib/libBulletDynamics.a" "${CORVANE_BULLET_WASM}/lib/libBulletCollision.a"
  "${CORVANE_BULLET_WASM}/lib/libLinearMath.a"
  "${CORVANE_TEXT_WASM}/lib/libharfbuzz.a" "${CORVANE_TEXT_WASM}/lib/libfreetype.a" "${CORVANE_TEXT_WASM}/lib/libfribidi.a")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp)
# The mission generator builds the players' own recipes at start, as on the desktop.
list(APPEND GAME_SOURCES ${PROJECT_SOURCE_DIR}/tools/missionscene/MissionSceneBuilder.cpp
     ${PROJECT_SOURCE_DIR}/tools/missionscene/KitLibrary.cpp ${PROJECT_SOURCE_DIR}/tools/terrain/TerrainRecipe.cpp
     ${PROJECT_SOURCE_DIR}/tools/terrain/TerrainGenerator.cpp)
add_library(game STATIC ${GAME_SOURCES})
include(${PROJECT_SOURCE_DIR}/cmake/EnglishTable.cmake)
corvane_english_table(game)
target_include_directories(game PUBLIC ${PROJECT_SOURCE_DIR}/tools)
target_link_libraries(game PUBLIC platform PRIVATE corvane_warnings)

set(WEB_OUT "${CMAKE_BINARY_DIR}/www")
add_executable(corvane "${PROJECT_SOURCE_DIR}/app/main.cpp")
set_target_properties(corvane PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${WEB_OUT}")
target_link_libraries(corvane PRIVATE game platform corvane_warnings)
target_compile_definitions(corvane PRIVATE CORVANE_VERSION="${PROJECT_VERSION}")
target_link_options(corvane PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  -lopenal -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8','lengthBytesUTF8','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  --shell-file "${PROJECT_SOURCE_DIR}/web/shell.html"
  --pre-js "${PROJECT_SOURCE_DIR}/web/corvane.js")
set_property(TARGET corvane APPEND PROPERTY LINK_DEPENDS
  "${PROJECT_SOURCE_DIR}/web/shell.html" "${PROJECT_SOURCE_DIR}/web/corvane.js")

# What installs the page as an app: the manifest, the icons at the usual sizes and the
# favicon, rasterised from the desktop build's vector icon (the interface art's App/Icon).
find_program(WEB_RSVG rsvg-convert REQUIRED)
find_program(WEB_PYTHON python3 REQUIRED)
get_filename_component(WEB_NATIVE_BUILD "${CORVANE_NATIVE_ASSETS}" DIRECTORY)
set(WEB_ICON_SVG "${WEB_NATIVE_BUILD}/uiart/App/Icon.svg")
set(WEB_ICONS "")
foreach(size 16 32 48 180 192 512)
  set(png "${WEB_OUT}/icons/icon-${size}.png")
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${WEB_OUT}/icons"
    COMMAND ${WEB_RSVG} --format=png --width=${size} --height=${size} --output=${png} "${WEB_ICON_SVG}"
    DEPENDS "${WEB_ICON_SVG}" COMMENT "page icon ${size}x${size}" VERBATIM)
  list(APPEND WEB_ICONS ${png})
endforeach()
add_custom_command(OUTPUT "${WEB_OUT}/favicon.ico"
  COMMAND ${WEB_PYTHON} "${PROJECT_SOURCE_DIR}/scripts/make-favicon.py" "${WEB_OUT}/favicon.ico"
          "${WEB_OUT}/icons/icon-16.png" "${WEB_OUT}/icons/icon-32.png" "${WEB_OUT}/icons/icon-48.png"
  DEPENDS "${PROJECT_SOURCE_DIR}/scripts/make-favicon.py" "${WEB_OUT}/icons/icon-16.png"
          "${WEB_OUT}/icons/icon-32.png" "${WEB_OUT}/icons/icon-48.png"
  COMMENT "favicon" VERBATIM)
add_custom_command(OUTPUT "${WEB_OUT}/manifest.webmanifest"
  COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/web/manifest.webmanifest" "${WEB_OUT}/manifest.webmanifest"
  DEPENDS "${PROJECT_SOURCE_DIR}/web/manifest.webmanifest" VERBATIM)
add_custom_target(web_app ALL DEPENDS ${WEB_ICONS} "${WEB_OUT}/favicon.ico" "${WEB_OUT}/manifest.webmanifest")

# The game's files in packages (scripts/make-web-packages.py): the first one holds what the
# loading screen and the menus need, each campaign mission has its own, "game" the rest;
# the sounds go in as Ogg Vorbis. The tests' fixture scenes and height field stay out. Made
# again when an asset changes (by its time) or one is added or taken away (the list,
# rewritten only when it changes, looked at again by each build).
find_program(WEB_OGGENC oggenc REQUIRED)
file(GLOB_RECURSE WEB_ASSETS CONFIGURE_DEPENDS "${CORVANE_NATIVE_ASSETS}/*")
list(JOIN WEB_ASSETS "\n" WEB_ASSET_LIST)
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/asset-list.txt" CONTENT "${WEB_ASSET_LIST}\n")
add_custom_command(OUTPUT "${WEB_OUT}/packages.json"
  COMMAND ${WEB_PYTHON} "${PROJECT_SOURCE_DIR}/scripts/make-web-packages.py"
          --assets "${CORVANE_NATIVE_ASSETS}" --www "${WEB_OUT}" --first "${PROJECT_SOURCE_DIR}/web/first-package.txt"
          --oggenc "${WEB_OGGENC}" --skip-scenes "${PROJECT_SOURCE_DIR}/tests/scenes" --work "${CMAKE_BINARY_DIR}/sounds-ogg"
  DEPENDS "${PROJECT_SOURCE_DIR}/scripts/make-web-packages.py" "${PROJECT_SOURCE_DIR}/web/first-package.txt"
          "${CMAKE_BINARY_DIR}/asset-list.txt" ${WEB_ASSETS}
  COMMENT "the page's packages" VERBATIM)
add_custom_target(web_packages ALL DEPENDS "${WEB_OUT}/packages.json")

# The service worker, with the hash of each file it caches; written again after each link
# and whenever the app's files change.
# (packages.json and the packages it lists are added by the script.)
set(WEB_CACHED index.html index.js index.wasm manifest.webmanifest favicon.ico)
foreach(size 16 32 48 180 192 512)
  list(APPEND WEB_CACHED icons/icon-${size}.png)
endforeach()
set(WEB_CACHED_PATHS "")
foreach(f ${WEB_CACHED})
  list(APPEND WEB_CACHED_PATHS "${WEB_OUT}/${f}")
endforeach()
add_custom_command(OUTPUT "${WEB_OUT}/sw.js"
  COMMAND ${WEB_PYTHON} "${PROJECT_SOURCE_DIR}/scripts/make-service-worker.py" "${PROJECT_SOURCE_DIR}/web/sw.js"
          "${WEB_OUT}" "${WEB_OUT}/sw.js" ${WEB_CACHED}
  DEPENDS "${PROJECT_SOURCE_DIR}/scripts/make-service-worker.py" "${PROJECT_SOURCE_DIR}/web/sw.js" ${WEB_CACHED_PATHS}
          "${WEB_OUT}/packages.json"
  COMMENT "service worker" VERBATIM)
add_custom_target(web_offline ALL DEPENDS "${WEB_OUT}/sw.js")
add_dependencies(web_offline corvane web_app web_packages)

# Brotli and gzip copies of the files the server sends compressed (scripts/serve-web.py
# picks one by what the browser accepts); each build looks, only changed files are done.
find_program(WEB_BROTLI brotli REQUIRED)
add_custom_target(web_compressed ALL
  COMMAND ${WEB_PYTHON} "${PROJECT_SOURCE_DIR}/scripts/precompress-web.py" "${WEB_OUT}" "${WEB_BROTLI}"
  COMMENT "compressed copies of the page's files" VERBATIM)
add_dependencies(web_compressed web_offline)
