# What `cmake --install` lays out below its prefix and what `cpack -G DEB` packs:
#   bin/ternvaleapp                       the application
#   lib/ternvale/                         the SDK's libraries (versioned sonames), the picture
#                                         codec module and the update-check library
#   lib/plugs/                            the importer plug-ins (rules in libs/plugs)
#   include/ternvale/                     the SDK's public headers ("qovlink/qovDoc.h", ...)
#   lib/cmake/qovlink/, lib/pkgconfig/    find_package(qovlink) and pkg-config qovlink
#   share/ternvale/ui/                    configuration files and themes the application reads
#   share/applications/, share/icons/     the desktop entry and its icon
# Everything finds the libraries it links through run paths relative to its own file.
include(CMakePackageConfigHelpers)

# The SDK: the facade and every library its public headers reach.
set(SDK_INSTALLED_LIBS utils param shape datafeed doc transfer fpgaflash vrexcal executor mark qovlink)
install(TARGETS geometry ${SDK_INSTALLED_LIBS} EXPORT qovlinkTargets
  LIBRARY DESTINATION ${SDK_INSTALL_LIBDIR})
foreach(lib geometry ${SDK_INSTALLED_LIBS})
  get_target_property(source_dir ${lib} SOURCE_DIR)
  install(DIRECTORY ${source_dir}/include/ DESTINATION ${SDK_INSTALL_INCLUDEDIR})
endforeach()
get_target_property(mark_source_dir mark SOURCE_DIR)
install(DIRECTORY ${mark_source_dir}/marker/include/ DESTINATION ${SDK_INSTALL_INCLUDEDIR})
# The shape library loads its picture codecs from its own folder.
set_target_properties(shapepicture PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS shapepicture LIBRARY DESTINATION ${SDK_INSTALL_LIBDIR})

set(SDK_INSTALL_CMAKEDIR lib/cmake/qovlink)
install(EXPORT qovlinkTargets NAMESPACE qovlink:: DESTINATION ${SDK_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/qovlinkConfig.cmake.in
  ${PROJECT_BINARY_DIR}/packaging/qovlinkConfig.cmake INSTALL_DESTINATION ${SDK_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/packaging/qovlinkConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/packaging/qovlinkConfig.cmake
  ${PROJECT_BINARY_DIR}/packaging/qovlinkConfigVersion.cmake DESTINATION ${SDK_INSTALL_CMAKEDIR})

# pkg-config: the facade first, then the libraries beneath it.
set(SDK_PC_LIBS)
foreach(lib IN LISTS SDK_INSTALLED_LIBS)
  list(PREPEND SDK_PC_LIBS -l${lib})
endforeach()
list(JOIN SDK_PC_LIBS " " SDK_PC_LIBS)
configure_file(${PROJECT_SOURCE_DIR}/packaging/qovlink.pc.in ${PROJECT_BINARY_DIR}/packaging/qovlink.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/qovlink.pc DESTINATION lib/pkgconfig)

if(SDK_BUILD_APP)
  # The application loads the update-check library by its full file name from the private
  # library folder; it is no library to link against.
  install(TARGETS verprobe LIBRARY DESTINATION ${SDK_INSTALL_LIBDIR} NAMELINK_SKIP)
  set_target_properties(ternvaleapp PROPERTIES INSTALL_RPATH "$ORIGIN/../${SDK_INSTALL_LIBDIR}")
  install(TARGETS ternvaleapp RUNTIME DESTINATION bin)
  get_property(app_libraries GLOBAL PROPERTY APP_SHARED_LIBRARIES)
  foreach(library ${app_libraries})
    set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${library} LIBRARY DESTINATION ${SDK_INSTALL_LIBDIR} NAMELINK_SKIP)
  endforeach()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/ui DESTINATION share/ternvale)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/ternvale.desktop.in ${PROJECT_BINARY_DIR}/packaging/ternvale.desktop
    @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/ternvale.desktop DESTINATION share/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/ternvale.svg DESTINATION share/icons/hicolor/scalable/apps)
endif()

# cpack -G DEB: one package of the layout above; its dependencies are the Debian packages of
# the libraries it links, found by dpkg-shlibdeps (which finds the package's own libraries in
# the package through their $ORIGIN run paths).
set(CPACK_PACKAGE_NAME ternvale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Laser marking application and SDK for galvanometer-scanner machines")
set(SDK_PACKAGE_MAINTAINER "Ternvale maintainers <maintainers@ternvale.invalid>"
  CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SDK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# As Debian packages are: the debugging information stays in the build.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)
