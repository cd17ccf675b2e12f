# The Debian package: `cpack -G DEB` in the build folder. Its dependencies are those the
# binaries' libraries name (dpkg-shlibdeps) and what the programs load at run time without
# linking it: the Qt platform plugins, Qt's Japanese translation and the Japanese fonts the
# labels' Windows faces are mapped onto.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pendra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pendra")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "label designer and printer for CD labels")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Pendra designs CD labels (a disc with a centre hole) and rectangular and\n"
  "elliptical labels from images, texts, lines and shapes on layers, with a\n"
  "Japanese user interface, and prints them on sheets through a print layout\n"
  "or easy print. The batch tool pendra-tool shows, converts, draws and prints\n"
  "the same files without a window.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Pendra maintainers <maintainers@pendra.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic, fonts-ipafont-mincho")
# The library of label sheet products, read at run time when it is there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "glabels-data")

# The maintainer scripts refresh the desktop's databases after an installation (postinst)
# and a removal (postrm).
foreach(script postinst postrm)
  if(script STREQUAL "postinst")
    set(SCRIPT_ACTIONS "configure")
  else()
    set(SCRIPT_ACTIONS "remove|purge")
  endif()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/maintainer_script.in ${CMAKE_BINARY_DIR}/packaging/${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/postinst ${CMAKE_BINARY_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
