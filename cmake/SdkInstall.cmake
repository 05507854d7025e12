# What `cmake --install` lays out below its prefix and what `cpack -G DEB` packs:
#   bin/ternvaleapp                       the application
#   lib/ternvale/                         the SDK's libraries (versioned sonames), the picture
#                                         codec module and the update-check library
#   lib/ternvale/plugs/                   the importer plug-ins (rules in libs/plugs) and the
#                                         application's browser, chart, picture and vectorise
#                                         modules (appOnlineWeb.so, appLineChart.so,
#                                         appPictureWork.so, appVectorise.so)
#   include/ternvale/                     the SDK's public headers ("qovlink/qovDoc.h", ...)
#   lib/cmake/qovlink/,                   find_package(qovlink) and pkg-config qovlink (in the
#   lib/<multiarch>/pkgconfig/            architecture's folder, where pkg-config of that
#                                         architecture looks)
#   share/ternvale/ui/                    configuration files and themes the application reads
#   share/applications/, share/icons/,    the desktop entry, its icon, the project files' type
#   share/mime/, share/man/               and the manual page
# Everything finds the libraries it links through run paths relative to its own file.
# Three install components make three Debian packages: runtime (the SDK's libraries and its
# plug-ins, libqovlink1), dev (headers, CMake package, pkg-config, the link names,
# libqovlink-dev) and app (the application, ternvale).
include(CMakePackageConfigHelpers)

# The SDK: the facade and every library its public headers reach.
set(SDK_INSTALLED_LIBS utils param shape datafeed doc transfer fpgaflash vrexcal executor mark qovlink)
install(TARGETS geometry ${SDK_INSTALLED_LIBS} EXPORT qovlinkTargets
  LIBRARY DESTINATION ${SDK_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
foreach(lib geometry ${SDK_INSTALLED_LIBS})
  get_target_property(source_dir ${lib} SOURCE_DIR)
  install(DIRECTORY ${source_dir}/include/ DESTINATION ${SDK_INSTALL_INCLUDEDIR} COMPONENT dev)
endforeach()
get_target_property(mark_source_dir mark SOURCE_DIR)
install(DIRECTORY ${mark_source_dir}/marker/include/ DESTINATION ${SDK_INSTALL_INCLUDEDIR} COMPONENT dev)
# The shape library loads its picture codecs and its picture processing from its own folder.
set_target_properties(shapepicture shapeimaging PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS shapepicture shapeimaging LIBRARY DESTINATION ${SDK_INSTALL_LIBDIR} COMPONENT runtime)
# The utility library loads its cryptography from its own folder.
install(TARGETS utilscrypto LIBRARY DESTINATION ${SDK_INSTALL_LIBDIR} COMPONENT runtime)

set(SDK_INSTALL_CMAKEDIR lib/cmake/qovlink)
install(EXPORT qovlinkTargets NAMESPACE qovlink:: DESTINATION ${SDK_INSTALL_CMAKEDIR} COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/qovlinkConfig.cmake.in
  ${PROJECT_BINARY_DIR}/packaging/qovlinkConfig.cmake INSTALL_DESTINATION ${SDK_INSTALL_CMAKEDIR}
  PATH_VARS SDK_INSTALL_LIBDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/packaging/qovlinkConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/packaging/qovlinkConfig.cmake
  ${PROJECT_BINARY_DIR}/packaging/qovlinkConfigVersion.cmake DESTINATION ${SDK_INSTALL_CMAKEDIR} COMPONENT dev)

# pkg-config: the facade first, then the libraries beneath it.
set(SDK_PC_LIBS)
foreach(lib IN LISTS SDK_INSTALLED_LIBS)
  list(PREPEND SDK_PC_LIBS -l${lib})
endforeach()
list(JOIN SDK_PC_LIBS " " SDK_PC_LIBS)
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(SDK_INSTALL_PKGCONFIGDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig)
else()
  set(SDK_INSTALL_PKGCONFIGDIR lib/pkgconfig)
endif()
file(RELATIVE_PATH SDK_PC_TO_PREFIX /prefix/${SDK_INSTALL_PKGCONFIGDIR} /prefix)
string(REGEX REPLACE "/$" "" SDK_PC_TO_PREFIX "${SDK_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/qovlink.pc.in ${PROJECT_BINARY_DIR}/packaging/qovlink.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/qovlink.pc DESTINATION ${SDK_INSTALL_PKGCONFIGDIR} COMPONENT dev)

# Debian's documentation of every package: its copyright and its changelog, compressed as
# the policy asks (gzip -9n: no name, no time, so the file is the same in every build).
set(SDK_PACKAGES libqovlink1 libqovlink-dev ternvale)
set(SDK_PACKAGE_COMPONENTS runtime dev app)
string(TIMESTAMP SDK_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(SDK_PACKAGE_MAINTAINER "Ternvale maintainers <maintainers@ternvale.invalid>"
  CACHE STRING "Maintainer field of the Debian packages")
find_program(SDK_GZIP gzip REQUIRED)
function(sdk_gzip source target)
  execute_process(COMMAND ${SDK_GZIP} -9nc ${source} OUTPUT_FILE ${target} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
foreach(package component IN ZIP_LISTS SDK_PACKAGES SDK_PACKAGE_COMPONENTS)
  if(component STREQUAL "app" AND NOT SDK_BUILD_APP)
    continue()
  endif()
  set(doc_dir ${PROJECT_BINARY_DIR}/packaging/doc/${package})
  file(MAKE_DIRECTORY ${doc_dir})
  # The packages are native (no Debian revision): their changelog is changelog.gz.
  file(WRITE ${doc_dir}/changelog
    "${package} (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
    "  * Release ${PROJECT_VERSION}.\n\n"
    " -- ${SDK_PACKAGE_MAINTAINER}  ${SDK_PACKAGE_DATE}\n")
  sdk_gzip(${doc_dir}/changelog ${doc_dir}/changelog.gz)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${doc_dir}/changelog.gz
    DESTINATION share/doc/${package} COMPONENT ${component})
endforeach()

if(SDK_BUILD_APP)
  # The application loads the update-check library by its full file name from the private
  # library folder; it is no library to link against.
  install(TARGETS verprobe LIBRARY DESTINATION ${SDK_INSTALL_LIBDIR} NAMELINK_SKIP COMPONENT app)
  set_target_properties(ternvaleapp PROPERTIES INSTALL_RPATH "$ORIGIN/../${SDK_INSTALL_LIBDIR}")
  install(TARGETS ternvaleapp RUNTIME DESTINATION bin COMPONENT app)
  # The browser, chart, picture and vectorise modules, which the application loads on first use
  # from the SDK's plug-in folder.
  install(TARGETS appOnlineWeb appLineChart appPictureWork appVectorise LIBRARY DESTINATION ${SDK_INSTALL_LIBDIR}/plugs COMPONENT app)
  get_property(app_libraries GLOBAL PROPERTY APP_SHARED_LIBRARIES)
  foreach(library ${app_libraries})
    set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${library} LIBRARY DESTINATION ${SDK_INSTALL_LIBDIR} NAMELINK_SKIP COMPONENT app)
  endforeach()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/ui DESTINATION share/ternvale COMPONENT app)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/ternvale.desktop.in ${PROJECT_BINARY_DIR}/packaging/ternvale.desktop
    @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/ternvale.desktop DESTINATION share/applications COMPONENT app)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/ternvale.svg DESTINATION share/icons/hicolor/scalable/apps
    COMPONENT app)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/ternvale-mime.xml DESTINATION share/mime/packages
    RENAME ternvale.xml COMPONENT app)
  sdk_gzip(${PROJECT_SOURCE_DIR}/packaging/ternvaleapp.1 ${PROJECT_BINARY_DIR}/packaging/ternvaleapp.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/ternvaleapp.1.gz DESTINATION share/man/man1 COMPONENT app)
endif()

# cpack -G DEB: one package per component. Their dependencies on other packages are those of
# the libraries they link, found by dpkg-shlibdeps, plus what they load or need without
# linking it; the library package's shlibs file lets dpkg-shlibdeps of any program built
# against the SDK find it.
set(CPACK_PACKAGE_NAME ternvale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Laser marking application and SDK for galvanometer-scanner machines")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SDK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# Control files with the modes the policy asks for (0644, scripts 0755).
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENTS_ALL runtime dev)
if(SDK_BUILD_APP)
  list(APPEND CPACK_COMPONENTS_ALL app)
endif()
# As Debian packages are: the debugging information stays in the build.
set(CPACK_STRIP_FILES ON)
# The dependency lists found by dpkg-shlibdeps are made by packaging/shlibDepends.cmake before
# the packages are built, as CPack's own scan makes them but without its `file` process per
# staged file, and for both packages at once. The development package has no program or
# library of its own (its link names are symbolic links into the library package): nothing to
# scan. Without CPack's scan, CPack also gives no package maintainer scripts that run ldconfig
# (it adds them for the libraries its scan finds below usr/lib): the libraries are in a private
# folder the loader does not search, so its cache needs no update.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_SDK_SHLIBDEPS_COMPONENTS runtime)
if(SDK_BUILD_APP)
  list(APPEND CPACK_SDK_SHLIBDEPS_COMPONENTS app)
endif()
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/shlibDepends.cmake)
# dpkg-shlibdeps runs in each package's staging folder: the SDK's libraries, which the
# application links, are in the library package's one beside it (and belong to no installed
# package yet: the application names libqovlink1 itself).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ../runtime/usr/${SDK_INSTALL_LIBDIR})
set(SDK_DEB_EXACT "(= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libqovlink1)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The font manager reads the system's fonts by path: the default outline font, the CJK font and
# the single-stroke fonts.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-zenhei, hershey-fonts-data")
# The shlibs file: a program linked with any of the SDK's libraries depends on this package,
# in this version or a later one of the same soname.
set(SDK_SHLIBS "")
foreach(lib IN LISTS SDK_INSTALLED_LIBS)
  string(APPEND SDK_SHLIBS "lib${lib} ${PROJECT_VERSION_MAJOR} libqovlink1 (>= ${PROJECT_VERSION})\n")
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/packaging/runtime/shlibs "${SDK_SHLIBS}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/runtime/shlibs)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "Laser marking SDK - run-time libraries
The libraries of the laser marking SDK for galvanometer-scanner machines:
documents, shapes, texts, codes and pictures, laser parameters and pens,
variable data, command generation and marking on controller cards over USB,
UDP or a virtual card, with the file importers (SVG, DXF, HPGL, G-code,
Gerber, pictures) the SDK loads.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libqovlink-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libqovlink1 ${SDK_DEB_EXACT}, libboost-thread-dev")
set(CPACK_COMPONENT_DEV_DESCRIPTION "Laser marking SDK - development files
The headers, the CMake package (find_package(qovlink)) and the pkg-config
file (qovlink) of the laser marking SDK for galvanometer-scanner machines,
for programs that design and mark jobs on controller cards.")

set(CPACK_DEBIAN_APP_PACKAGE_NAME ternvale)
set(CPACK_DEBIAN_APP_PACKAGE_SECTION science)
# Qt's SVG module draws the application's icons through the toolkit's image and icon plug-ins,
# which the program loads without linking the module; libcurl is opened on the first online
# request, not linked.
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS "libqovlink1 ${SDK_DEB_EXACT}, libqt5svg5, libcurl4")
set(CPACK_COMPONENT_APP_DESCRIPTION "Laser marking application for galvanometer-scanner machines
A desktop application for designing and running laser marking jobs: content
is drawn or imported, each object gets a pen of laser parameters, texts are
bound to variable data, and the job is sent to a controller board over USB
or UDP, or run on a virtual card.")
set(CPACK_GENERATOR DEB)
include(CPack)
