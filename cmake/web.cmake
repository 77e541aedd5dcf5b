# The browser build (emcmake, MALLDAY_WEB=ON): the game from the same sources as WebAssembly,
# on the libraries scripts/web/build-deps.sh built into MALLDAY_WEB_DEPS. scripts/web-build.sh
# runs it; the page around it is scripts/web/index.html.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "MALLDAY_WEB needs emscripten's toolchain: run scripts/web-build.sh")
endif()
set(MALLDAY_WEB_DEPS "${CMAKE_BINARY_DIR}/../deps" CACHE PATH "The web build's libraries (scripts/web/build-deps.sh)")
set(deps "${MALLDAY_WEB_DEPS}/prefix")
foreach(lib SDL2 BulletDynamics BulletCollision LinearMath Recast Detour DetourCrowd)
  find_library(MALLDAY_WEB_${lib} ${lib} PATHS "${deps}/lib" NO_DEFAULT_PATH REQUIRED NO_CMAKE_FIND_ROOT_PATH)
endforeach()

# The header-only libraries come from Debian's packages, each folder on its own so that nothing
# else of /usr/include reaches the browser's compiler.
set(headers "${CMAKE_BINARY_DIR}/web_headers")
file(MAKE_DIRECTORY "${headers}")
foreach(dir nlohmann glm stb)
  if(NOT EXISTS "${headers}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${headers}/${dir}" SYMBOLIC)
  endif()
endforeach()

# Where the browser's C++ library lags the desktop's (src/platform/base/web_std).
set(web_std "${CMAKE_SOURCE_DIR}/src/platform/base/web_std")
set(web_compile -fexceptions)
add_compile_options(${web_compile})
include_directories(BEFORE SYSTEM "${web_std}")

add_library(mallday_sqlite STATIC "${deps}/sqlite/sqlite3.c")
target_include_directories(mallday_sqlite SYSTEM PUBLIC "${deps}/sqlite")
target_compile_definitions(mallday_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
target_compile_options(mallday_sqlite PRIVATE -w)

# Debian's libstb holds the implementations of the stb headers; here they are compiled in.
set(stb_source "${CMAKE_BINARY_DIR}/web_stb.c")
# Written only when its text changes, so a configure with nothing new rebuilds and relinks nothing.
file(CONFIGURE OUTPUT "${stb_source}" @ONLY CONTENT "// The stb implementations the engine uses, for the browser build.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
// Debian's stb_vorbis.h is the whole decoder: included without STB_VORBIS_HEADER_ONLY it is the
// implementation (the sounds are Ogg Vorbis).
#include <stb_vorbis.h>
")
add_library(mallday_stb STATIC "${stb_source}")
target_include_directories(mallday_stb SYSTEM PRIVATE "${headers}/stb")
target_compile_options(mallday_stb PRIVATE -w)

# The engine layer, with a stand-in for the developer inspector (a desktop tool).
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX ".*/platform/devtools/.*")
list(APPEND PLATFORM_SOURCES src/platform/devtools/inspector_stand_in.cpp)
add_library(mallday_platform STATIC ${PLATFORM_SOURCES})
set(MALLDAY_PLATFORM_INCLUDE "${CMAKE_BINARY_DIR}/platform_include")
file(MAKE_DIRECTORY "${MALLDAY_PLATFORM_INCLUDE}")
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/platform" "${MALLDAY_PLATFORM_INCLUDE}/platform" SYMBOLIC)
target_include_directories(mallday_platform PUBLIC "${MALLDAY_PLATFORM_INCLUDE}")
target_include_directories(mallday_platform SYSTEM PUBLIC "${headers}" "${headers}/stb" "${deps}/include"
  PRIVATE "${deps}/include/bullet" "${deps}/include/recastnavigation")
# <SDL.h> must find our SDL2 before the old SDL headers emscripten keeps on its system path.
target_include_directories(mallday_platform BEFORE PRIVATE "${deps}/include/SDL2")
target_compile_definitions(mallday_platform PUBLIC MALLDAY_ASSETS_DIR="/assets" GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(mallday_platform PUBLIC mallday_sqlite mallday_stb ${MALLDAY_WEB_SDL2}
  ${MALLDAY_WEB_BulletDynamics} ${MALLDAY_WEB_BulletCollision} ${MALLDAY_WEB_LinearMath}
  ${MALLDAY_WEB_DetourCrowd} ${MALLDAY_WEB_Detour} ${MALLDAY_WEB_Recast})

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  src/state/*.cpp src/levelplay/*.cpp src/screens/*.cpp src/player/*.cpp
  src/ambient/*.cpp src/services/*.cpp)
add_library(mallday_game STATIC ${GAME_SOURCES})
target_include_directories(mallday_game PUBLIC src)
target_link_libraries(mallday_game PUBLIC mallday_platform)

# The executable's code, with no loopback automation port (no_tcp_channel.cpp stands in): in the
# page the driver is reached from the page's script instead.
file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/(main|tcp_channel)\\.cpp$")
add_library(mallday_app STATIC ${APP_SOURCES})
target_link_libraries(mallday_app PUBLIC mallday_game)

add_executable(mallday src/app/main.cpp)
target_link_libraries(mallday PRIVATE mallday_app)
# The two DejaVu faces the game reads, cut down to the characters its glyph atlases draw (the
# ranges of render/glyph_atlas.cpp, read from there): 1.4 MB less to download, the same outlines
# and metrics. Without pyftsubset (Debian's fonttools) or those ranges, the whole faces go in.
set(fonts /usr/share/fonts/truetype/dejavu)
set(font_dir "${fonts}")
set(font_source "${CMAKE_SOURCE_DIR}/src/platform/render/glyph_atlas.cpp")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${font_source}")
file(READ "${font_source}" font_code)
string(REGEX MATCH "kDrawnRanges\\[\\] = {[^;]*};" font_ranges "${font_code}")
string(REGEX MATCHALL "{0x[0-9A-Fa-f]+, *0x[0-9A-Fa-f]+}" font_ranges "${font_ranges}")
list(TRANSFORM font_ranges REPLACE "{0x([0-9A-Fa-f]+), *0x([0-9A-Fa-f]+)}" "\\1-\\2")
list(JOIN font_ranges "," font_unicodes)
find_program(MALLDAY_PYFTSUBSET pyftsubset)
if(MALLDAY_PYFTSUBSET AND font_unicodes)
  set(font_dir "${CMAKE_BINARY_DIR}/fonts")
  file(MAKE_DIRECTORY "${font_dir}")
  foreach(face DejaVuSans DejaVuSans-Bold)
    # Cut beside the kept copy, which is replaced only when the cut differs: the data package
    # (and so the link) depends on the kept one.
    execute_process(COMMAND "${MALLDAY_PYFTSUBSET}" "${fonts}/${face}.ttf" "--unicodes=${font_unicodes}"
                            --layout-features=* --no-hinting "--output-file=${font_dir}/${face}.new.ttf"
                    RESULT_VARIABLE cut ERROR_VARIABLE cut_errors)
    if(NOT cut EQUAL 0)
      message(FATAL_ERROR "pyftsubset could not cut ${fonts}/${face}.ttf: ${cut_errors}")
    endif()
    file(COPY_FILE "${font_dir}/${face}.new.ttf" "${font_dir}/${face}.ttf" ONLY_IF_DIFFERENT)
    file(REMOVE "${font_dir}/${face}.new.ttf")
  endforeach()
else()
  message(WARNING "the whole DejaVu faces go into the data package (no pyftsubset, or no ranges in ${font_source})")
endif()
set(library_funcs "${CMAKE_BINARY_DIR}/web_library_funcs.json")
file(CONFIGURE OUTPUT "${library_funcs}" @ONLY CONTENT "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(mallday PRIVATE -fexceptions -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sFETCH=1 -lidbfs.js -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=[_main,_mallday_request,_mallday_page_hidden,_mallday_page_graphics]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString]"
  # SDL's audio reaches these from its JavaScript side (a file: make would eat the dollars).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}"
  -sEXIT_RUNTIME=0 -sINVOKE_RUN=1
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${font_dir}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "--preload-file=${font_dir}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
# The data package is written by the link: a changed asset or font links again, nothing else does.
file(GLOB_RECURSE packed_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET mallday APPEND PROPERTY LINK_DEPENDS ${packed_assets} "${font_dir}/DejaVuSans.ttf"
             "${font_dir}/DejaVuSans-Bold.ttf" "${library_funcs}")

# Size against speed: the page downloads every byte of code. What runs once or on a request (the
# settings database, image and font decoding, scene files, the services and ads, the screens'
# handlers, the driver and the autopilot) is compiled for size; the code a frame of play runs
# through keeps -O3 (at -Os a frame's work in the page takes about twice as long).
# Most of a file's compile time goes to reading the standard, JSON and glm headers: the -O3 files
# share one precompiled copy of them (a third less compile time); a header precompiled at -O3
# does not serve the -Os files.
set(size_sources "/src/(app/(automation|autopilot)|services|screens|platform/(ads|io|store|net|system))/|/register_components\\.cpp$")
target_precompile_headers(mallday_platform PRIVATE <string> <vector> <memory> <functional> <unordered_map> <map>
  <optional> <nlohmann/json.hpp> <glm/glm.hpp>)
target_precompile_headers(mallday_game REUSE_FROM mallday_platform)
target_precompile_headers(mallday_app REUSE_FROM mallday_platform)
foreach(target mallday_platform mallday_game mallday_app)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "${size_sources}")
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Os
                                  SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endforeach()
target_compile_options(mallday_sqlite PRIVATE -Os)
target_compile_options(mallday_stb PRIVATE -Os)
