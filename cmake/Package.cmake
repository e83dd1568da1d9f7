# The Debian package: `cpack -G DEB` in the build tree. It holds what `cmake --install` lays
# out under /usr, with the copyright file and changelog Debian asks for, the programs stripped;
# the dependencies on shared libraries come from dpkg-shlibdeps.
set(VORLAKINE_DEB_RELEASE 1)
set(VORLAKINE_DEB_VERSION ${PROJECT_VERSION}-${VORLAKINE_DEB_RELEASE})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlakine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vorlakine developers")
# No public address yet: the address stands for the developers' list once there is one.
set(CPACK_PACKAGE_CONTACT "The Vorlakine developers <developers@vorlakine.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
"Vorlakine builds and shows models in n-dimensional Cayley-Klein geometries:
elliptic, Euclidean, hyperbolic and every mixed signature, in one program.
Create a space, place named points, join them into faces, fly through the
space by its own motions, turn faces live, and ask for bases and measures.

The companion vorlakine-tool converts, inspects and measures model files
without a window, with JSON output for scripts. The user manual (English and
German) and sample models are included.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VORLAKINE_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not name: Mesa's drivers behind libGL and libEGL (the window and the
# companion's figures without a display), and the font of names in raster figures. The
# libraries' own packages are appended by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, libegl-mesa0, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

# The Debian changelog, dated from the release date of the metadata.
execute_process(COMMAND date -R -u -d "${VORLAKINE_RELEASE_DATE} 12:00:00 UTC"
                OUTPUT_VARIABLE VORLAKINE_RELEASE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.Debian.in
               ${CMAKE_BINARY_DIR}/packaging/changelog.Debian @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
  VERBATIM)
add_custom_target(vorlakine-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
        DESTINATION share/doc/vorlakine)

include(CPack)
