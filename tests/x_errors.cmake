# The window layer's answer to requests the X server refuses.
if(TARGET platform_fixture)
  add_executable(x_error_tests x_error_test.cpp)
  target_link_libraries(x_error_tests PRIVATE platform_fixture display_main)
  gtest_discover_tests(x_error_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60 LABELS display)
endif()
