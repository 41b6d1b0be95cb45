# The browser build: the game compiled to WebAssembly with WebGL2, in a page of our own
# (web/index.html) that a phone's browser opens. The backend is the desktop one (SDL2's web port
# draws on a canvas, takes touches and plays sound) with the browser's own pieces where a page
# differs from a desktop: the main loop, storage, fetch, page events (platform/sdl/WebShell.h). The
# runner is built too, for node, so the runner scripts run in WebAssembly as they do natively.
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
# The static libraries are linked by name: the CMake packages of SDL2_ttf and HarfBuzz as built
# there name paths of the build machine, and SDL2's asks for emscripten's own SDL port
# (-sUSE_SDL=2), which Debian's emscripten cannot fetch.
function(sangar_web_library name file)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${SANGAR_WEB_PREFIX}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES "${SANGAR_WEB_PREFIX}/include;${SANGAR_WEB_PREFIX}/include/SDL2")
endfunction()
sangar_web_library(web_sdl2 libSDL2.a)
sangar_web_library(web_sdl2_ttf libSDL2_ttf.a)
sangar_web_library(web_sdl2_mixer libSDL2_mixer.a)
sangar_web_library(web_harfbuzz libharfbuzz.a)
sangar_web_library(web_freetype libfreetype.a)

set(SANGAR_WEB_OUT ${CMAKE_BINARY_DIR}/web CACHE PATH "where the page of the browser build goes")
# emcc's optimising link runs acorn, which Debian keeps under /usr/share/nodejs.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
# Link settings whose values hold '$' go through a response file, past the shell's expansion.
# The mixer stops the page with "autoResumeAudioContext is not defined" without these two.
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")

file(GLOB_RECURSE WEB_BACKEND_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp)
add_library(sangar_desktop STATIC ${WEB_BACKEND_SOURCES})
target_include_directories(sangar_desktop PUBLIC src)
target_link_libraries(sangar_desktop PUBLIC sangar_platform
  web_sdl2_ttf web_sdl2_mixer web_harfbuzz web_freetype web_sdl2 PkgConfig::FRIBIDI PkgConfig::STB)

# The page's game. Its fonts go into the page's data at the paths the game looks for there
# (cmake/Fonts.cmake), each cut to what the game can show: Vazirmatn to Latin, Persian and Arabic
# with their joined forms (shaping keeps every glyph the layout tables reach) and the punctuation,
# marks and signs of its texts; DejaVu Sans to the arrows, shapes and stars Vazirmatn lacks; the
# icon font to the icons of scenekit/Icons.h. tests/web/font_coverage.py checks that every
# character of the game's sources is in one of them.
set(WEB_TEXT_CHARACTERS "U+0020-007E,U+00A0-00FF,U+0600-06FF,U+FB50-FDFF,U+FE70-FEFF,U+2000-206F,U+FFFD")
set(WEB_FALLBACK_CHARACTERS "U+2190-21FF,U+25A0-25FF,U+2605-2606,U+2639-263A,U+2713-2718,U+FFFD")
file(STRINGS ${PROJECT_SOURCE_DIR}/src/scenekit/Icons.h icon_lines REGEX "U000F[0-9A-Fa-f]+")
string(REGEX MATCHALL "U000F[0-9A-Fa-f]+" icon_points "${icon_lines}")
list(TRANSFORM icon_points REPLACE "U000" "U+")
list(JOIN icon_points "," WEB_ICON_CHARACTERS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/scenekit/Icons.h)
set(WEB_FONT_DIR ${CMAKE_BINARY_DIR}/font)
set(WEB_FONT_CUTS "")
set(WEB_FONT_PRELOADS "")
find_program(PYFTSUBSET pyftsubset REQUIRED)  # Debian's fonttools
foreach(face TEXT FALLBACK ICON)
  get_filename_component(cut_name ${SANGAR_${face}_FONT_PAGE} NAME)
  set(cut ${WEB_FONT_DIR}/${cut_name})
  add_custom_command(OUTPUT ${cut}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_FONT_DIR}
    COMMAND ${PYFTSUBSET} ${SANGAR_${face}_FONT_FILE} --unicodes=${WEB_${face}_CHARACTERS} --layout-features=*
            --drop-tables+=FFTM --output-file=${cut}
    DEPENDS ${SANGAR_${face}_FONT_FILE} ${PROJECT_SOURCE_DIR}/src/scenekit/Icons.h
    COMMENT "the page's ${cut_name}, cut to the game's characters" VERBATIM)
  list(APPEND WEB_FONT_CUTS ${cut})
  list(APPEND WEB_FONT_PRELOADS "SHELL:--preload-file ${cut}@${SANGAR_${face}_FONT_PAGE}")
endforeach()
add_custom_target(sangar_font DEPENDS ${WEB_FONT_CUTS})
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS apps/sangar/*.cpp)
add_executable(sangar ${GAME_SOURCES} apps/sangar-sim/Runner.cpp apps/sangar-sim/ScriptText.cpp)
target_include_directories(sangar PRIVATE apps/sangar-sim)
target_link_libraries(sangar PRIVATE sangar_all sangar_desktop)
set_target_properties(sangar PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SANGAR_WEB_OUT} SUFFIX ".js")
target_link_options(sangar PRIVATE
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web -sMODULARIZE=0
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall,cwrap,addRunDependency,removeRunDependency]
  -sEXPORTED_FUNCTIONS=[_main,_sangar_saves_flushed,_sangar_saves_refused,_sangar_page_hidden,_sangar_page_upright,_sangar_text_tap,_sangar_text_value,_sangar_text_set,_sangar_text_blur,_sangar_game_time,_sangar_query]
  @${CMAKE_BINARY_DIR}/web-link.rsp
  ${WEB_FONT_PRELOADS}
  --pre-js ${PROJECT_SOURCE_DIR}/web/pre.js)
set_property(TARGET sangar APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js ${WEB_FONT_CUTS})
add_dependencies(sangar sangar_font)

# The page around it: our own index.html (emscripten's page minifier does not run here), the web
# app manifest, the icons and the service worker that keeps the build for offline play.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.html ${PROJECT_SOURCE_DIR}/web/*.js
  ${PROJECT_SOURCE_DIR}/web/*.webmanifest)
# The icons are the window's emblem, drawn by the game's own code under node at build time (node
# by name: the toolchain's emulator line asks for an option that today's node refuses; and its
# fetch would take the code's path for an address).
find_program(SANGAR_NODE NAMES node nodejs REQUIRED)
add_executable(sangar-icons apps/sangar-icons/main.cpp src/platform/sdl/Emblem.cpp)
target_include_directories(sangar-icons PRIVATE src)
target_link_libraries(sangar-icons PRIVATE PkgConfig::STB)
target_link_options(sangar-icons PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
add_custom_target(sangar_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SANGAR_WEB_OUT}/icons
  COMMAND ${SANGAR_NODE} --no-experimental-fetch $<TARGET_FILE:sangar-icons> ${SANGAR_WEB_OUT}/icons
  COMMAND ${CMAKE_COMMAND} -DOUT=${SANGAR_WEB_OUT} -DSRC=${PROJECT_SOURCE_DIR}/web
          -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
  DEPENDS ${WEB_PAGE_FILES} ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake sangar sangar-icons
  COMMENT "the page of the browser build")

# The runner for node: the same scripts, the same output, the save folder on the real disk.
target_link_options(sangar-sim PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  -sENVIRONMENT=node -sINITIAL_MEMORY=64MB)

# The number texts of the saves, printed by the browser build under node; the same bytes as the
# native build's (tests/numbers/number_table.out).
add_executable(number_table tests/numbers/number_table.cpp)
target_link_libraries(number_table PRIVATE sangar_state)
target_link_options(number_table PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)

# Its tests (the runner's scripts under node, the page in headless Chromium) and benchmark program.
include(cmake/WebTests.cmake)
