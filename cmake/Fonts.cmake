# The interface's faces: Vazirmatn for the text and Material Design Icons for the icons, fetched
# at set-up by tools/deps.sh (npm ci, at the versions and checksums of assets/package-lock.json)
# into assets/node_modules, and DejaVu Sans from Debian for the symbols Vazirmatn lacks. The
# build reads them from there and never reaches the network. docs/assets.md gives their licences.
set(SANGAR_ASSETS ${PROJECT_SOURCE_DIR}/assets)
set(SANGAR_TEXT_FONT_FILE ${SANGAR_ASSETS}/node_modules/vazirmatn/fonts/ttf/Vazirmatn-Regular.ttf)
set(SANGAR_ICON_FONT_FILE ${SANGAR_ASSETS}/node_modules/@mdi/font/fonts/materialdesignicons-webfont.ttf)
set(SANGAR_FALLBACK_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
file(READ ${SANGAR_ASSETS}/package-lock.json wanted_lock)
set(fetched_lock "")
if(EXISTS ${SANGAR_ASSETS}/node_modules/.sangar-lock.json)
  file(READ ${SANGAR_ASSETS}/node_modules/.sangar-lock.json fetched_lock)
endif()
if(NOT wanted_lock STREQUAL fetched_lock)
  message(FATAL_ERROR "The interface's fonts are missing or not those of assets/package-lock.json: run tools/deps.sh")
endif()
foreach(font ${SANGAR_TEXT_FONT_FILE} ${SANGAR_ICON_FONT_FILE} ${SANGAR_FALLBACK_FONT_FILE})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: run tools/deps.sh")
  endif()
endforeach()
# A new lock configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SANGAR_ASSETS}/package-lock.json
  ${SANGAR_ASSETS}/node_modules/.sangar-lock.json)

# Where the game opens them: here in place; in the browser build at the page's own paths, where
# cmake/Web.cmake packs them cut to what the game shows, and for its runner under node here.
if(SANGAR_WEB)
  set(SANGAR_TEXT_FONT_PAGE /fonts/Vazirmatn-Regular.ttf)
  set(SANGAR_ICON_FONT_PAGE /fonts/MaterialDesignIcons.ttf)
  set(SANGAR_FALLBACK_FONT_PAGE /fonts/DejaVuSans.ttf)
  set(SANGAR_TEXT_FONT_RUN "${SANGAR_TEXT_FONT_PAGE}|${SANGAR_TEXT_FONT_FILE}")
  set(SANGAR_ICON_FONT_RUN "${SANGAR_ICON_FONT_PAGE}|${SANGAR_ICON_FONT_FILE}")
  set(SANGAR_FALLBACK_FONT_RUN "${SANGAR_FALLBACK_FONT_PAGE}|${SANGAR_FALLBACK_FONT_FILE}")
else()
  set(SANGAR_TEXT_FONT_RUN ${SANGAR_TEXT_FONT_FILE})
  set(SANGAR_ICON_FONT_RUN ${SANGAR_ICON_FONT_FILE})
  set(SANGAR_FALLBACK_FONT_RUN ${SANGAR_FALLBACK_FONT_FILE})
endif()
target_compile_definitions(sangar_type PRIVATE SANGAR_TEXT_FONT="${SANGAR_TEXT_FONT_RUN}"
  SANGAR_ICON_FONT="${SANGAR_ICON_FONT_RUN}" SANGAR_FALLBACK_FONT="${SANGAR_FALLBACK_FONT_RUN}")
