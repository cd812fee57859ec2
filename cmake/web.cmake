# The browser build, configured by `make web` with Debian's emscripten (emcmake) into build-web/.
# The libraries come from build-web/deps/prefix (scripts/web-deps.sh); what the page cannot run
# (the SVG rasteriser, fontconfig, the video codecs, the PNG encoder, the blocking main loop,
# the controller rumble) is replaced by the web_ backends beside the desktop ones, and the
# pictures, faces and clips are baked by the desktop build into STACKCHEF_WEB_BAKED.
set(STACKCHEF_WEB_DEPS "${PROJECT_BINARY_DIR}/deps/prefix" CACHE PATH "The browser build's libraries")
# scripts/web-bake.sh writes content/, baked/ and fonts/ there.
set(STACKCHEF_WEB_BAKED "${PROJECT_BINARY_DIR}" CACHE PATH "The content, pictures, faces and clips made for the page")

set(STACKCHEF_WARNINGS -Wall -Wextra)
# The coroutine shim (web/compat/coroutine) is the experimental form clang 14 warns about.
set(WEB_FLAGS -O2 -fexceptions -mtail-call -Wno-deprecated-experimental-coroutine -include ${PROJECT_SOURCE_DIR}/web/compat/web_compat.h)
add_compile_options(${WEB_FLAGS})
add_link_options(-fexceptions -mtail-call)

add_library(web_backends INTERFACE)
target_include_directories(web_backends INTERFACE
  ${STACKCHEF_WEB_DEPS}/include ${STACKCHEF_WEB_DEPS}/include/SDL2 /usr/share/emscripten/third_party)
target_link_libraries(web_backends INTERFACE
  ${STACKCHEF_WEB_DEPS}/lib/libSDL2_ttf.a ${STACKCHEF_WEB_DEPS}/lib/libharfbuzz.a
  ${STACKCHEF_WEB_DEPS}/lib/libfreetype.a ${STACKCHEF_WEB_DEPS}/lib/libSDL2_mixer.a
  ${STACKCHEF_WEB_DEPS}/lib/libSDL2.a ${STACKCHEF_WEB_DEPS}/lib/libbox2d.a)

file(GLOB_RECURSE WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER WEB_PLATFORM_SOURCES EXCLUDE REGEX
  "/(rsvg_[^/]*|cairo_[^/]*|libav_[^/]*|sdl_window_loop|sdl_controller_haptic_backend)\\.cpp$")
add_library(stackchef_platform STATIC ${WEB_PLATFORM_SOURCES})
target_include_directories(stackchef_platform PUBLIC ${PROJECT_SOURCE_DIR}/src ${STACKCHEF_WEB_DEPS}/include)
# The compiler library's coroutines under their standard name (web/compat/coroutine).
target_include_directories(stackchef_platform SYSTEM BEFORE PUBLIC ${PROJECT_SOURCE_DIR}/web/compat)
target_compile_options(stackchef_platform PUBLIC ${STACKCHEF_WARNINGS})
target_compile_definitions(stackchef_platform PUBLIC STACKCHEF_NO_FONTCONFIG STACKCHEF_SOURCE_CONTENT_DIR="/content")
target_link_libraries(stackchef_platform PRIVATE web_backends)

file(GLOB_RECURSE WEB_GAME_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
list(FILTER WEB_GAME_SOURCES EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/(platform|app)/")
add_library(stackchef_game STATIC ${WEB_GAME_SOURCES})
target_link_libraries(stackchef_game PUBLIC stackchef_platform)

file(GLOB_RECURSE WEB_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.cpp)
list(REMOVE_ITEM WEB_APP_SOURCES ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
add_library(stackchef_app STATIC ${WEB_APP_SOURCES})
target_link_libraries(stackchef_app PUBLIC stackchef_game stackchef_platform)
target_compile_definitions(stackchef_app PRIVATE STACKCHEF_VERSION="${PROJECT_VERSION}")

# The page: build-web/index.html (from web/shell.html), index.js, index.wasm and index.data
# (the content and the baked files, in the page's file system).
add_executable(stackchef_web web/web_main.cpp)
set_target_properties(stackchef_web PROPERTIES OUTPUT_NAME index SUFFIX ".html")
target_link_libraries(stackchef_web PRIVATE stackchef_app stackchef_game stackchef_platform web_backends)
target_link_options(stackchef_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=4194304
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV','ccall','addRunDependency','removeRunDependency']
  -sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_stackchef_save_file_reads']
  -lidbfs.js --js-library ${PROJECT_SOURCE_DIR}/web/library_web.js
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['stackchef_web_deps']"
  --shell-file ${PROJECT_SOURCE_DIR}/web/shell.html
  "SHELL:--preload-file ${STACKCHEF_WEB_BAKED}/content@/content"
  "SHELL:--preload-file ${STACKCHEF_WEB_BAKED}/baked@/baked"
  "SHELL:--preload-file ${STACKCHEF_WEB_BAKED}/fonts@/usr/share/fonts")
# The packed files are made again with every new bake (its stamp changes), not only with new code.
set_property(TARGET stackchef_web APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/shell.html
                                                              ${STACKCHEF_WEB_BAKED}/bake.done)
