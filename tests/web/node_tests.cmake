# The unit tests built with Emscripten and run in node (make web-test), reading and writing the
# real files. The tests left out there are listed in web/left_out_in_node.cmake.in, each with
# its reason; ctest shows them as not run ("Disabled"). Each test gets a temporary folder of its
# own: every process under node has the same id, which the tests' scratch folders are named by.
target_link_options(crashway_tests PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
  -sENVIRONMENT=node "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/node_environment.js")
gtest_discover_tests(crashway_tests DISCOVERY_TIMEOUT 120 TEST_LIST CRASHWAY_NODE_TESTS)
set(CRASHWAY_LEFT_OUT_IN_NODE "${CMAKE_CURRENT_BINARY_DIR}/left_out_in_node.cmake")
set(CRASHWAY_NODE_TEMP "${CMAKE_CURRENT_BINARY_DIR}/node-temp")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/left_out_in_node.cmake.in "${CRASHWAY_LEFT_OUT_IN_NODE}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CRASHWAY_LEFT_OUT_IN_NODE}")

# The node program's campaign against the native program's (make web-test passes its path).
set(CRASHWAY_NATIVE_PROGRAM "" CACHE FILEPATH "the native crashway program the node campaign is compared with")
if(CRASHWAY_NATIVE_PROGRAM)
  foreach(mode solo versus)
    add_test(NAME CampaignInNodeMatchesNative/${mode}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web/campaign_matches_native.sh
                     ${CRASHWAY_NATIVE_PROGRAM} $<TARGET_FILE:crashway> ${mode})
  endforeach()
  add_test(NAME ReplaysInNodeMatch
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web/replays_match_in_node.sh
                   ${CRASHWAY_NATIVE_PROGRAM} $<TARGET_FILE:crashway> ${PROJECT_SOURCE_DIR}/content)
  set_tests_properties(ReplaysInNodeMatch PROPERTIES TIMEOUT 900)
endif()

# The page in Debian's Chromium, driven over its DevTools protocol (tests/web/browser/).
add_test(NAME BrowserChecks COMMAND node --test --test-concurrency=1 ${CMAKE_CURRENT_SOURCE_DIR}/web/browser/)
set_tests_properties(BrowserChecks PROPERTIES TIMEOUT 600 ENVIRONMENT "CRASHWAY_PAGE_DIR=${CRASHWAY_PAGE_DIR}")
