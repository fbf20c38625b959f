# Rendering: the colour ramp, and frames drawn by Mesa into a hidden GLX window.
if(TARGET render)
  find_package(X11 REQUIRED)
  # A hidden GLX window to draw into; the render benchmark draws into it too.
  add_library(render_glx_window STATIC render_glx_window.cpp)
  target_include_directories(render_glx_window PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(render_glx_window PUBLIC X11::X11 OpenGL::GL)
  if(TARGET OpenGL::GLX)
    target_link_libraries(render_glx_window PUBLIC OpenGL::GLX)
  endif()
  add_executable(render_tests
    render_colour_test.cpp
    render_frame_test.cpp
    render_state_test.cpp
    render_platform_stand_in.cpp)
  target_link_libraries(render_tests PRIVATE render render_glx_window display_main)
  gtest_discover_tests(render_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS display)
endif()
