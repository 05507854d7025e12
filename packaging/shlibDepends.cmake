# Run by cpack once the components are staged and stripped (CPACK_PRE_BUILD_SCRIPTS): completes
# the Depends of each package named in CPACK_SDK_SHLIBDEPS_COMPONENTS with what dpkg-shlibdeps
# finds for its programs and libraries. It does what CPack's own scan
# (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) does, over the same files and with the same options, with
# the same result, but CPack runs `file` in a process of its own for every staged file (the
# application's few hundred interface files took most of a minute) and scans the packages one
# after the other; here one `file` reads a package's files and the scans run side by side.
set(stage ${CPACK_TEMPORARY_DIRECTORY})

set(scans)
set(scanned)
foreach(component IN LISTS CPACK_SDK_SHLIBDEPS_COMPONENTS)
  set(dir ${stage}/${component})
  if(NOT IS_DIRECTORY ${dir})
    message(FATAL_ERROR "no staged component ${component} in ${stage}")
  endif()
  # The programs and libraries as CPack finds them: what `file` calls a dynamically linked ELF
  # file, in the order of CPack's listing.
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
  list(TRANSFORM files PREPEND ./)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C file -N -- ${files}
    WORKING_DIRECTORY ${dir} OUTPUT_VARIABLE types COMMAND_ERROR_IS_FATAL ANY)
  # A semicolon would split a line in two below; the descriptions are all that may hold one.
  string(REPLACE ";" "," types "${types}")
  string(REGEX MATCHALL "[^\n]+" types "${types}")
  set(elf_files)
  foreach(name type IN ZIP_LISTS files types)
    string(FIND "${type}" "${name}: " at)
    if(NOT at EQUAL 0)
      message(FATAL_ERROR "file's answer for ${name} is not in order: ${type}")
    endif()
    if(type MATCHES "ELF.*dynamically linked")
      list(APPEND elf_files ${name})
    endif()
  endforeach()
  if(NOT elf_files)
    continue()
  endif()
  # dpkg-shlibdeps finds the package's root by its DEBIAN folder (for $ORIGIN in run paths) and
  # wants a debian/control where it runs.
  file(MAKE_DIRECTORY ${dir}/DEBIAN ${dir}/debian)
  file(WRITE ${dir}/debian/control "")
  set(private_dirs)
  foreach(private_dir IN LISTS CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS)
    list(APPEND private_dirs -l${private_dir})
  endforeach()
  list(APPEND scans COMMAND ${CMAKE_COMMAND} -E chdir ${dir} dpkg-shlibdeps ${private_dirs} --ignore-missing-info
    -O${stage}/${component}.substvars ${elf_files})
  list(APPEND scanned ${component})
endforeach()

if(scans)
  # The commands of one execute_process run at the same time (as a pipe, of which each writes
  # its result to a file of its own and reads nothing).
  execute_process(${scans} RESULTS_VARIABLE results OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  foreach(component result IN ZIP_LISTS scanned results)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "dpkg-shlibdeps of ${component} ended with ${result}:\n${errors}")
    endif()
    file(REMOVE_RECURSE ${stage}/${component}/DEBIAN ${stage}/${component}/debian)
    file(READ ${stage}/${component}.substvars found)
    file(REMOVE ${stage}/${component}.substvars)
    # As CPack does: the found dependencies follow the package's own.
    string(STRIP "${found}" found)
    string(REGEX REPLACE "^.*Depends=" "" found "${found}")
    string(TOUPPER ${component} upper)
    set(depends_var CPACK_DEBIAN_${upper}_PACKAGE_DEPENDS)
    if(NOT DEFINED ${depends_var})
      set(depends_var CPACK_DEBIAN_PACKAGE_DEPENDS)
    endif()
    if(found)
      if("${${depends_var}}" STREQUAL "")
        set(CPACK_DEBIAN_${upper}_PACKAGE_DEPENDS "${found}")
      else()
        set(CPACK_DEBIAN_${upper}_PACKAGE_DEPENDS "${${depends_var}}, ${found}")
      endif()
    endif()
  endforeach()
endif()
