# Rendering: the colour ramp, and frames drawn by Mesa into a hidden GLX window.
if(TARGET render)
  find_package(X11 REQUIRED)
  add_executable(render_tests
    render_colour_test.cpp
    render_frame_test.cpp
    render_state_test.cpp
    render_platform_stand_in.cpp
    render_glx_window.cpp)
  target_link_libraries(render_tests PRIVATE render X11::X11 display_main)
  if(TARGET OpenGL::GLX)
    target_link_libraries(render_tests PRIVATE OpenGL::GLX)
  endif()
  gtest_discover_tests(render_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS display)
endif()
