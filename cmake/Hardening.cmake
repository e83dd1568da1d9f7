# The hardening flags a Debian package is built with (fortified functions, stack protector,
# read-only relocations, immediate binding), taken from dpkg-buildflags so that they follow the
# distribution's policy. Its optimisation and debug flags are left out: the build type sets
# those, and the package strips its programs anyway. The sanitizer and fuzzer builds bring
# their own instrumentation and go without. Only the shipped code takes them: the modules and
# the two programs (vorlakine_harden), not the tests built on them.
function(vorlakine_harden)
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE ${VORLAKINE_HARDENING_COMPILE})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE ${VORLAKINE_HARDENING_LINK})
      endif()
    endif()
  endforeach()
endfunction()

set(VORLAKINE_HARDENING_COMPILE "")
set(VORLAKINE_HARDENING_LINK "")
if(NOT VORLAKINE_HARDENING OR VORLAKINE_SANITIZE OR VORLAKINE_FUZZ)
  return()
endif()
find_program(VORLAKINE_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT VORLAKINE_DPKG_BUILDFLAGS)
  message(STATUS "Hardening: dpkg-buildflags not found, building without its flags")
  return()
endif()

function(vorlakine_buildflags name out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${VORLAKINE_DPKG_BUILDFLAGS} --get ${name}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result
                  ERROR_QUIET)
  if(NOT result EQUAL 0)
    set(flags "")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-g|^-O|^-ffile-prefix-map=|^-fdebug-prefix-map=")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

vorlakine_buildflags(CPPFLAGS VORLAKINE_HARDENING_CPPFLAGS)
vorlakine_buildflags(CXXFLAGS VORLAKINE_HARDENING_CXXFLAGS)
vorlakine_buildflags(LDFLAGS VORLAKINE_HARDENING_LDFLAGS)
set(VORLAKINE_HARDENING_COMPILE ${VORLAKINE_HARDENING_CPPFLAGS} ${VORLAKINE_HARDENING_CXXFLAGS})
set(VORLAKINE_HARDENING_LINK ${VORLAKINE_HARDENING_LDFLAGS})
message(STATUS "Hardening: ${VORLAKINE_HARDENING_CPPFLAGS} ${VORLAKINE_HARDENING_CXXFLAGS} ${VORLAKINE_HARDENING_LDFLAGS}")
