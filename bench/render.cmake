# Frame drawing against the real program and three floors; needs an X display
# with XDamage (scripts/bench.sh starts Xvfb).
# The renderer draws into a bare GLX window here, as in its tests, so that the
# floors measure the renderer alone: render_bench.cpp stands in for the three
# window-system calls it makes, and those objects of the platform library are
# never linked in. The platform library gives it the program's heap setting.
if(TARGET render)
  find_package(X11 REQUIRED)
endif()
if(TARGET render AND TARGET platform AND TARGET render_glx_window AND X11_Xdamage_FOUND)
  add_executable(render_bench render_bench.cpp render_floors.cpp picture_watch.cpp)
  target_link_libraries(render_bench PRIVATE render terrain render_glx_window platform x11_probe
                        ${X11_Xdamage_LIB} X11::X11 Threads::Threads)
  if(TARGET kurenopi)
    target_compile_definitions(render_bench PRIVATE KURENOPI_BINARY="$<TARGET_FILE:kurenopi>")
    add_dependencies(render_bench kurenopi)
  endif()
endif()
