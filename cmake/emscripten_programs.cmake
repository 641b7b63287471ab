# The browser build's programs, from the same crashway_app as the native one:
# - crashway (node): the command-line program under node, reading and writing the real files
#   (the headless runner and the campaign, compared with the native program's);
# - crashway_page: the game page, build/web/ (CRASHWAY_PAGE_DIR): crashway.js and .wasm, the
#   packed content (crashway.data) and the page's own files from web/.
target_link_options(crashway PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)

set(CRASHWAY_PAGE_DIR "${PROJECT_BINARY_DIR}/page" CACHE PATH "where make web puts the game page")
# The font the text is drawn with, where the program looks for it.
set(CRASHWAY_PAGE_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
add_executable(crashway_page app/main.cpp)
target_link_libraries(crashway_page PRIVATE crashway_app)
set_target_properties(crashway_page PROPERTIES OUTPUT_NAME crashway RUNTIME_OUTPUT_DIRECTORY "${CRASHWAY_PAGE_DIR}")
target_link_options(crashway_page PRIVATE
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/content/samples"
  "SHELL:--preload-file ${CRASHWAY_PAGE_FONT}@${CRASHWAY_PAGE_FONT}"
  -lidbfs.js -sENVIRONMENT=web -sMODULARIZE=0 -sEXIT_RUNTIME=0
  "SHELL:-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']")
# The packed content is made by the link: a changed content file links the page again.
file(GLOB_RECURSE CRASHWAY_CONTENT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET crashway_page APPEND PROPERTY LINK_DEPENDS ${CRASHWAY_CONTENT_FILES} ${CRASHWAY_PAGE_FONT})
# The page's own files, each copied when it changes.
file(GLOB CRASHWAY_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
set(copied)
foreach(file ${CRASHWAY_PAGE_FILES})
  get_filename_component(name "${file}" NAME)
  add_custom_command(OUTPUT "${CRASHWAY_PAGE_DIR}/${name}" DEPENDS "${file}"
                     COMMAND ${CMAKE_COMMAND} -E copy "${file}" "${CRASHWAY_PAGE_DIR}/${name}")
  list(APPEND copied "${CRASHWAY_PAGE_DIR}/${name}")
endforeach()
add_custom_target(crashway_page_files DEPENDS ${copied})
add_dependencies(crashway_page crashway_page_files)
