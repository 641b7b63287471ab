# The browser build's libraries: cross-built by scripts/web/build-libs.sh into one prefix (SDL2,
# SDL2_ttf with freetype, Bullet, SQLite, GoogleTest; glm, the JSON library and stb
# linked in as headers). Each is given the target name the native build finds, so src/ and
# tests/ link the same names either way.
set(CRASHWAY_WEB_DEPS "" CACHE PATH "the prefix scripts/web/build-libs.sh cross-built the libraries into")
if(NOT EXISTS "${CRASHWAY_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No cross-built libraries in ${CRASHWAY_WEB_DEPS}: make web cross-builds them and passes their prefix")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${CRASHWAY_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${CRASHWAY_WEB_DEPS}")

# Tests and programs run under node (emcmake's default adds a flag today's node refuses).
find_program(CRASHWAY_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CRASHWAY_NODE}")

# emcc would otherwise put its own SDL 1.2 headers first; exceptions are on, as natively.
add_compile_options(-sUSE_SDL=0 -fexceptions)
add_link_options(-sUSE_SDL=0 -fexceptions -sALLOW_MEMORY_GROWTH=1)

# crashway_imported(NAME [PROPERTY VALUE...]): a target of headers under the prefix, and
# optionally one more property (a list) such as what it links.
function(crashway_imported name)
  add_library(${name} INTERFACE IMPORTED)
  set_property(TARGET ${name} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${CRASHWAY_WEB_DEPS}/include")
  if(ARGC GREATER 1)
    list(POP_FRONT ARGN property)
    set_property(TARGET ${name} PROPERTY ${property} ${ARGN})
  endif()
endfunction()

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
crashway_imported(PkgConfig::SDL2_TTF INTERFACE_LINK_LIBRARIES "SDL2_ttf::SDL2_ttf-static")
# WebGL 2 is OpenGL ES 3.0; SDL's own JavaScript helpers come along.
# (The helpers' names start with a dollar sign, which no shell passes on: they go in a file.)
file(WRITE "${CMAKE_BINARY_DIR}/sdl_js_helpers.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
crashway_imported(PkgConfig::GLES INTERFACE_LINK_OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl_js_helpers.json")
crashway_imported(PkgConfig::STB INTERFACE_LINK_LIBRARIES "${CRASHWAY_WEB_DEPS}/lib/libstb.a")
set_property(TARGET PkgConfig::STB PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${CRASHWAY_WEB_DEPS}/include/stb")
crashway_imported(glm::glm)
crashway_imported(nlohmann_json::nlohmann_json)
crashway_imported(SQLite::SQLite3 INTERFACE_LINK_LIBRARIES "${CRASHWAY_WEB_DEPS}/lib/libsqlite3.a")
set(BULLET_INCLUDE_DIRS "${CRASHWAY_WEB_DEPS}/include/bullet")
set(BULLET_LIBRARIES "${CRASHWAY_WEB_DEPS}/lib/libBulletDynamics.a;${CRASHWAY_WEB_DEPS}/lib/libBulletCollision.a;${CRASHWAY_WEB_DEPS}/lib/libLinearMath.a")
find_package(GTest REQUIRED CONFIG)
