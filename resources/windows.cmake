# The Windows resources: the script is written from the tables by
# tools/rc_writer, a program of the build machine, and the icons are made
# from the hicolor PNGs; windres compiles them into the program.
enable_language(RC)
include(ExternalProject)

# resource_ids.h, for the program's sources.
add_library(resources INTERFACE)
target_include_directories(resources INTERFACE ${PROJECT_SOURCE_DIR})

# The writer is built by the host's compiler in a tree of its own, never by
# the cross compiler.
find_program(KURENOPI_HOST_CXX NAMES g++ c++ REQUIRED)
set(RC_WRITER_DIR ${CMAKE_CURRENT_BINARY_DIR}/rc_writer)
set(RC_WRITER ${RC_WRITER_DIR}/rc_writer)
ExternalProject_Add(rc_writer_host
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/rc_writer
  BINARY_DIR ${RC_WRITER_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${KURENOPI_HOST_CXX}
  INSTALL_COMMAND ""
  # Its own build decides whether a table changed.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${RC_WRITER})

set(RC_TABLES strings.cpp menu.cpp accelerators.cpp dialogs.cpp version.cpp table.h resource_ids.h)
list(TRANSFORM RC_TABLES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)

find_program(KURENOPI_ICOTOOL icotool REQUIRED)
set(ICON_PNG_DIR ${CMAKE_CURRENT_SOURCE_DIR}/icons/hicolor)
set(LARGE_ICON ${CMAKE_CURRENT_BINARY_DIR}/kurenopi-large.ico)
set(SMALL_ICON ${CMAKE_CURRENT_BINARY_DIR}/kurenopi-small.ico)
set(LARGE_ICON_PNGS)
foreach(size 24 32 48 64 128)
  list(APPEND LARGE_ICON_PNGS ${ICON_PNG_DIR}/kurenopi-${size}.png)
endforeach()
# 32-bit images with alpha; the 256-pixel one stays PNG, as Windows keeps it.
add_custom_command(OUTPUT ${LARGE_ICON}
  COMMAND ${KURENOPI_ICOTOOL} -c -b 32 -o ${LARGE_ICON} ${LARGE_ICON_PNGS}
          --raw=${ICON_PNG_DIR}/kurenopi-256.png
  DEPENDS ${LARGE_ICON_PNGS} ${ICON_PNG_DIR}/kurenopi-256.png
  COMMENT "Making the large icon from the PNGs")
add_custom_command(OUTPUT ${SMALL_ICON}
  COMMAND ${KURENOPI_ICOTOOL} -c -b 32 -o ${SMALL_ICON} ${ICON_PNG_DIR}/kurenopi-16.png
  DEPENDS ${ICON_PNG_DIR}/kurenopi-16.png
  COMMENT "Making the small icon from the PNG")

set(MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/kurenopi.manifest)
set(RC_SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/kurenopi.rc)
add_custom_command(OUTPUT ${RC_SCRIPT}
  COMMAND ${RC_WRITER} ${RC_SCRIPT} ${LARGE_ICON} ${SMALL_ICON} ${MANIFEST}
  DEPENDS rc_writer_host ${RC_WRITER} ${RC_TABLES}
  COMMENT "Writing the resource script from the tables")

# Linked into the program as an object: nothing refers to its symbols.
add_library(windows_resources OBJECT ${RC_SCRIPT})
set_source_files_properties(${RC_SCRIPT} PROPERTIES OBJECT_DEPENDS "${LARGE_ICON};${SMALL_ICON};${MANIFEST}")
