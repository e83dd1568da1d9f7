# The manual pages vorlakine.1 and vorlakine-tool.1, written by help2man from the programs' own
# --help and --version, so that they list what the programs do as built. Installed compressed
# (gzip -n: no time stamp, the same bytes every build), as Debian's policy asks.
find_program(VORLAKINE_HELP2MAN help2man)
find_program(VORLAKINE_GZIP gzip)
if(NOT VORLAKINE_HELP2MAN OR NOT VORLAKINE_GZIP)
  message(STATUS "Manual pages: help2man or gzip not found, none are written")
  return()
endif()

set(VORLAKINE_MAN_DIR ${CMAKE_BINARY_DIR}/man)
# Dated by the release, not by the build.
execute_process(COMMAND date -u -d "${VORLAKINE_RELEASE_DATE} 12:00:00 UTC" +%s
                OUTPUT_VARIABLE VORLAKINE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)

function(vorlakine_man_page target page name section)
  set(page_file ${VORLAKINE_MAN_DIR}/${page}.1)
  add_custom_command(
    OUTPUT ${page_file}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VORLAKINE_MAN_DIR}
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 SOURCE_DATE_EPOCH=${VORLAKINE_RELEASE_EPOCH}
            ${VORLAKINE_HELP2MAN} --no-info --no-discard-stderr --name=${name} --section=1
            --include=${CMAKE_SOURCE_DIR}/packaging/${section}
            --output=${page_file} $<TARGET_FILE:${target}>
    COMMAND ${VORLAKINE_GZIP} -9nf ${page_file}
    DEPENDS ${target} ${CMAKE_SOURCE_DIR}/packaging/${section}
    COMMENT "Writing the manual page ${page}.1"
    VERBATIM)
  add_custom_target(man-${page} ALL DEPENDS ${page_file}.gz)
  install(FILES ${page_file}.gz DESTINATION share/man/man1)
endfunction()

vorlakine_man_page(Vorlakine vorlakine "build and view models in Cayley-Klein geometries" vorlakine.h2m)
if(TARGET vorlakine-tool)
  vorlakine_man_page(vorlakine-tool vorlakine-tool "convert, inspect and measure Vorlakine model files"
                     vorlakine-tool.h2m)
endif()
