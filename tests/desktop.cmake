# The windows as the desktop sees them (titles, dialog types, outer size,
# iconifying), with no window manager and under openbox on the test's own
# X server.
add_library(window_manager STATIC window_manager.cpp)
target_link_libraries(window_manager PUBLIC ${X11_LIBRARIES})

if(TARGET kurenopi)
  add_executable(e2e_desktop_tests e2e_desktop_test.cpp)
  target_link_libraries(e2e_desktop_tests PRIVATE x11_probe window_manager GTest::gtest GTest::gtest_main)
  target_compile_definitions(e2e_desktop_tests PRIVATE KURENOPI_BINARY="$<TARGET_FILE:kurenopi>")
  add_dependencies(e2e_desktop_tests kurenopi)
  gtest_discover_tests(e2e_desktop_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 180)
endif()
