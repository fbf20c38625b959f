# Key latency under the heaviest frame, the cost of idling and start-up,
# through the real window and loop, beside a minimal FLTK GL window; needs an X
# display with XTEST and XDamage (scripts/bench.sh starts Xvfb) and
# libxtst-dev and libxdamage-dev to build.
if(TARGET shell AND TARGET kurenopi)
  find_package(X11 REQUIRED)
  find_package(FLTK REQUIRED)
  find_package(OpenGL REQUIRED)

  # The window both floors draw in.
  add_library(floor_window STATIC floor_window.cpp)
  target_include_directories(floor_window PUBLIC ${PROJECT_SOURCE_DIR} ${FLTK_INCLUDE_DIR})
  target_link_libraries(floor_window PUBLIC ${FLTK_LIBRARIES} OpenGL::GL)

  # The floor shell_bench compares start-up and idling with.
  add_executable(minimal_gl_window minimal_gl_window.cpp)
  target_link_libraries(minimal_gl_window PRIVATE floor_window)

  # The floor the idle program is compared with: the same 3 x 3 picture
  # drawn by DrawFrame in a plain FLTK GL window. Being a window without the
  # layer, it gives the renderer its three window-system calls itself.
  add_executable(grid_gl_window grid_gl_window.cpp)
  target_link_libraries(grid_gl_window PRIVATE render floor_window)

  if(X11_XTest_FOUND AND X11_Xdamage_FOUND)
    add_executable(shell_bench shell_bench.cpp picture_watch.cpp)
    target_include_directories(shell_bench PRIVATE ${X11_XTest_INCLUDE_PATH})
    target_link_libraries(shell_bench PRIVATE platform_testing shell x11_probe
                          ${X11_XTest_LIB} ${X11_Xdamage_LIB} X11::X11 Threads::Threads benchmark::benchmark)
    target_compile_definitions(shell_bench PRIVATE KURENOPI_BINARY="$<TARGET_FILE:kurenopi>"
                               MINIMAL_GL_WINDOW="$<TARGET_FILE:minimal_gl_window>"
                               GRID_GL_WINDOW="$<TARGET_FILE:grid_gl_window>")
    add_dependencies(shell_bench kurenopi minimal_gl_window grid_gl_window)
  else()
    message(STATUS "shell_bench left out: XTest or XDamage not found (libxtst-dev, libxdamage-dev)")
  endif()
endif()
