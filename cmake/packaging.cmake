# Desktop install: the program, its menu entry and its icons, and a Debian
# package made by CPack that declares what it needs at run time.
include(GNUInstallDirs)

install(FILES ${CMAKE_SOURCE_DIR}/resources/kurenopi.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 48)
  set(icon ${CMAKE_SOURCE_DIR}/resources/icons/kurenopi-${size}.png)
  if(EXISTS ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME kurenopi.png)
  endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kurenopi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "kurenopi developers <kurenopi@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fractal mountain viewer (midpoint displacement, OpenGL)")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Shared libraries are found by dpkg-shlibdeps; the GL driver and the font
# are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, fonts-ipafont-gothic")
include(CPack)
