# Frame drawing against two floors; needs an X display (scripts/bench.sh starts Xvfb).
if(TARGET render)
  find_package(X11 REQUIRED)
  add_executable(render_bench render_bench.cpp ${CMAKE_SOURCE_DIR}/tests/render_glx_window.cpp)
  target_link_libraries(render_bench PRIVATE render X11::X11 benchmark::benchmark)
  if(TARGET OpenGL::GLX)
    target_link_libraries(render_bench PRIVATE OpenGL::GLX)
  endif()
endif()
