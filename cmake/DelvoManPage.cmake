# Manual pages made from a program's own --help by help2man, so they never drift from the program;
# the sections --help does not hold (description, examples, files, see also) come from an include
# file kept beside the program's source. The page names the program by its command and the release
# (not the build), and is written gzip-compressed, as Debian installs manual pages.

find_program(DELVO_HELP2MAN help2man)
if(NOT DELVO_HELP2MAN)
  message(FATAL_ERROR "help2man not found: run scripts/setup (it installs help2man)")
endif()
find_program(DELVO_GZIP gzip REQUIRED)

# delvo_add_man_page(TARGET "what it is, for the NAME line" INCLUDE_FILE)
function(delvo_add_man_page target description include_file)
  set(dir ${PROJECT_BINARY_DIR}/man)
  set(page ${dir}/${target}.1)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    # The program runs at build time (its --help needs no display); a sanitizer build's leak report
    # at its exit would fail the build, and the page needs only the text.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${DELVO_HELP2MAN} --no-info --section=1 --name=${description} --include=${include_file}
            "--version-string=${target} ${PROJECT_VERSION}" --output=${page} $<TARGET_FILE:${target}>
    COMMAND ${DELVO_GZIP} -9nf ${page}
    DEPENDS ${target} ${include_file}
    COMMENT "Writing the manual page of ${target}"
    VERBATIM)
  add_custom_target(${target}_man_page ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
