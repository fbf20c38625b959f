# Key latency under the heaviest frame and the cost of idling, through the
# real window and loop; needs an X display with XTEST (scripts/bench.sh starts
# Xvfb) and libxtst-dev to build.
if(TARGET shell)
  find_package(X11 REQUIRED)
  find_package(Threads REQUIRED)
  if(X11_XTest_FOUND)
    add_executable(shell_bench shell_bench.cpp)
    target_include_directories(shell_bench PRIVATE ${X11_XTest_INCLUDE_PATH})
    target_link_libraries(shell_bench PRIVATE shell
                          ${X11_XTest_LIB} X11::X11 Threads::Threads benchmark::benchmark)
  else()
    message(STATUS "shell_bench left out: XTest not found (libxtst-dev)")
  endif()
endif()
