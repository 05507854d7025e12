# Run by cpack once the packages are built (CPACK_POST_BUILD_SCRIPTS). CPack gives every package
# with a library below usr/lib maintainer scripts that run ldconfig; this project's libraries are
# in a private folder the loader does not search, so its cache needs no update and the scripts
# are taken out again. Only the control member changes: it is made again by dpkg-deb from the
# package's control files and put in place of the old one, and the files' member stays as CPack
# compressed it (unpacking and compressing the application's files again took a minute).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(work ${package}.control)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work}/tree)
  execute_process(COMMAND dpkg-deb -e ${package} ${work}/tree/DEBIAN COMMAND_ERROR_IS_FATAL ANY)
  set(changed FALSE)
  foreach(script postinst postrm)
    if(EXISTS ${work}/tree/DEBIAN/${script})
      file(READ ${work}/tree/DEBIAN/${script} text)
      # CPack's own script does nothing else.
      string(REGEX REPLACE "#[^\n]*\n|if|then|fi|ldconfig|set -e|\\[[^]]*\\]|[ \t\n;]" "" rest "${text}")
      if(text MATCHES "ldconfig" AND rest STREQUAL "")
        file(REMOVE ${work}/tree/DEBIAN/${script})
        set(changed TRUE)
      endif()
    endif()
  endforeach()
  if(changed)
    execute_process(COMMAND ar t ${package} OUTPUT_VARIABLE members COMMAND_ERROR_IS_FATAL ANY)
    if(NOT members MATCHES "^debian-binary\ncontrol\\.tar\\.gz\ndata\\.tar\\.[a-z]+\n$")
      message(FATAL_ERROR "${package}: unexpected members:\n${members}")
    endif()
    # A package of the control files alone gives the control member as dpkg-deb makes it.
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip -b tree control-only.deb
      WORKING_DIRECTORY ${work} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ar x control-only.deb control.tar.gz WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
    # ar replaces the member where it stands, so the order dpkg requires is kept.
    execute_process(COMMAND ar r ${package} ${work}/control.tar.gz COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE ${work})
endforeach()
