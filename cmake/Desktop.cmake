# The desktop backend (src/platform/sdl) and the desktop game (apps/sangar): an SDL2 window with an
# OpenGL 3.3 context, shaped right-to-left text (SDL_ttf with HarfBuzz, fribidi for the run order),
# SDL_mixer audio and real input. The headless build and its tests never need any of it.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(OpenGL REQUIRED)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
# Debian's stb is a compiled library: link it, and never define the *_IMPLEMENTATION macros.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

file(GLOB_RECURSE DESKTOP_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp)
add_library(sangar_desktop STATIC ${DESKTOP_SOURCES})
target_include_directories(sangar_desktop PUBLIC src)
target_compile_definitions(sangar_desktop PUBLIC GL_GLEXT_PROTOTYPES)
# The engine layers come in whole, as for every executable.
target_link_libraries(sangar_desktop PUBLIC sangar_platform
  SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer OpenGL::GL
  PkgConfig::FRIBIDI PkgConfig::STB)

# The game with its window. Its scripted demo (--demo) drives the game through the runner's
# commands, so it compiles the runner's script reader too.
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS apps/sangar/*.cpp)
add_executable(sangar ${GAME_SOURCES} apps/sangar-sim/Runner.cpp apps/sangar-sim/ScriptText.cpp)
set_target_properties(sangar PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/apps/sangar)
target_include_directories(sangar PRIVATE apps/sangar-sim)
target_link_libraries(sangar PRIVATE sangar_all sangar_desktop)

# Every shader of the renderer compiles as desktop GLSL 3.30 and as GLSL ES 3.00 for phones. The
# printer needs neither SDL nor GL: it writes the texts the renderer compiles.
add_executable(sangar-shaders tests/sdl/tools/print_shaders.cpp src/platform/sdl/Shaders.cpp)
target_include_directories(sangar-shaders PRIVATE src)
set_target_properties(sangar-shaders PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

# The window's frame time in the menu and the built city (needs a display: `make bench` runs it
# under xvfb-run where there is none). It sits next to the other benchmarks.
find_package(benchmark REQUIRED)
add_executable(bench_desktop_frame bench/desktop_frame.cpp)
set_target_properties(bench_desktop_frame PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
target_link_libraries(bench_desktop_frame PRIVATE sangar_all sangar_desktop benchmark::benchmark)

# The desktop tests: their own executable, so the headless tests never link SDL.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB DESKTOP_TEST_SOURCES CONFIGURE_DEPENDS tests/sdl/*.cpp)
add_executable(sangar_desktop_tests ${DESKTOP_TEST_SOURCES})
set_target_properties(sangar_desktop_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_include_directories(sangar_desktop_tests PRIVATE tests)
# The sources under tests/sdl compile to nothing without this (see tests/sdl/DesktopTest.h).
target_compile_definitions(sangar_desktop_tests PRIVATE SANGAR_DESKTOP_TESTS)
target_link_libraries(sangar_desktop_tests PRIVATE sangar_all sangar_desktop GTest::gtest GTest::gtest_main)

# Everything but the window tests runs without a display; audio opens on SDL's dummy driver.
gtest_discover_tests(sangar_desktop_tests TEST_PREFIX "desktop." DISCOVERY_TIMEOUT 60
  TEST_FILTER "-DesktopWindow*"
  PROPERTIES LABELS desktop TIMEOUT 120 ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
# The window tests draw real frames, so they run under a virtual X server; without one they skip.
set(DESKTOP_RUN_WITH_DISPLAY ${CMAKE_CURRENT_SOURCE_DIR}/tests/sdl/RunWithDisplay.cmake)
add_test(NAME desktop.window
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:sangar_desktop_tests>;--gtest_filter=DesktopWindow*"
          -P ${DESKTOP_RUN_WITH_DISPLAY})
add_test(NAME desktop.screenshot_menu
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:sangar>;--data;${CMAKE_BINARY_DIR}/tests/menu-data;--screenshot;${CMAKE_BINARY_DIR}/tests/menu.png;--frames;5;--scene;0"
          -DPNG=${CMAKE_BINARY_DIR}/tests/menu.png -P ${DESKTOP_RUN_WITH_DISPLAY})
# The scripted first session of `make play` plays to its end in the real window.
add_test(NAME desktop.demo
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:sangar>;--demo;${CMAKE_BINARY_DIR}/tests/demo"
          -DPNG=${CMAKE_BINARY_DIR}/tests/demo/06-city-paid.png -P ${DESKTOP_RUN_WITH_DISPLAY})
# The tour of `make screens` plays to its end (each of its twelve pictures written) at 16:9.
add_test(NAME desktop.screens_tour
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:sangar>;--lang;fa;--server_url=;--demo;${CMAKE_BINARY_DIR}/tests/screens;--tour;${PROJECT_SOURCE_DIR}/tools/screens/tour.sim"
          -DPNG=${CMAKE_BINARY_DIR}/tests/screens/12-hub.png -P ${DESKTOP_RUN_WITH_DISPLAY})
add_test(NAME desktop.shaders
  COMMAND ${CMAKE_COMMAND} -DPRINTER=$<TARGET_FILE:sangar-shaders> -DOUT=${CMAKE_BINARY_DIR}/tests/shaders
          -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/sdl/CheckShaders.cmake)
set_tests_properties(desktop.shaders PROPERTIES LABELS desktop TIMEOUT 60)
# Under the sanitizers the GL driver, X and D-Bus libraries leave a few allocations behind at exit
# (some from libraries already unloaded, which no suppression can name), so these two runs skip
# the leak check; the memory-error checks stay on, and the other desktop tests keep the leak check.
set(DESKTOP_WINDOW_ENV "SDL_AUDIODRIVER=dummy")
if(SANGAR_SANITIZE)
  list(APPEND DESKTOP_WINDOW_ENV "ASAN_OPTIONS=detect_leaks=0")
endif()
set_tests_properties(desktop.window desktop.screenshot_menu desktop.demo desktop.screens_tour PROPERTIES
  LABELS desktop TIMEOUT 120 ENVIRONMENT "${DESKTOP_WINDOW_ENV}"
  SKIP_REGULAR_EXPRESSION "no X server|\\[  SKIPPED \\]")
