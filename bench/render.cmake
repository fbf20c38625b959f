# Frame drawing against the real program and three floors; needs an X display
# with XDamage (scripts/bench.sh starts Xvfb).
if(TARGET render)
  find_package(X11 REQUIRED)
endif()
if(TARGET render AND X11_Xdamage_FOUND)
  add_executable(render_bench render_bench.cpp render_floors.cpp picture_watch.cpp
                 ${CMAKE_SOURCE_DIR}/platform/process_heap.cpp
                 ${CMAKE_SOURCE_DIR}/tests/render_glx_window.cpp ${CMAKE_SOURCE_DIR}/tests/x11_probe.cpp)
  target_link_libraries(render_bench PRIVATE render terrain ${X11_Xdamage_LIB} X11::X11 Threads::Threads)
  if(TARGET OpenGL::GLX)
    target_link_libraries(render_bench PRIVATE OpenGL::GLX)
  endif()
  if(TARGET kurenopi)
    target_compile_definitions(render_bench PRIVATE KURENOPI_BINARY="$<TARGET_FILE:kurenopi>")
    add_dependencies(render_bench kurenopi)
  endif()
endif()
