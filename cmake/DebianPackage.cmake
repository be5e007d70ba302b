# What a Debian package carries besides the programs, as lintian and
# software centres expect it (included by cmake/Install.cmake):
#   share/man/man1/{rondu,rondu-scheme,rondu-launch}.1.gz   from each program's --help (cmake/ManPage.cmake)
#   share/doc/rondu/changelog.gz                           packaging/changelog
#   share/metainfo/<id>.metainfo.xml                       AppStream, the README's pictures as screenshots
# and the package's maintainer and homepage: the address and the page the
# About window gives (about/AuthorInfo.h), the one place they are written.
find_program(RONDU_GZIP gzip REQUIRED)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/about/AuthorInfo.h ${PROJECT_SOURCE_DIR}/packaging/changelog
             ${PROJECT_SOURCE_DIR}/README.md)

file(STRINGS ${PROJECT_SOURCE_DIR}/about/AuthorInfo.h author_lines REGEX "k(AuthorEmail|Homepage) = ")
foreach(line IN LISTS author_lines)
  if(line MATCHES "kAuthorEmail = \"([^\"]+)\"")
    set(RONDU_CONTACT_EMAIL ${CMAKE_MATCH_1})
  elseif(line MATCHES "kHomepage = \"([^\"]+)\"")
    set(RONDU_HOMEPAGE ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT RONDU_CONTACT_EMAIL OR NOT RONDU_HOMEPAGE)
  message(FATAL_ERROR "Rondu: no kAuthorEmail or kHomepage in about/AuthorInfo.h")
endif()
set(RONDU_MAINTAINER "Rondu developers <${RONDU_CONTACT_EMAIL}>")

# The changelog's newest entry is this version's, and gives the release date.
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${changelog} changelog_first LIMIT_COUNT 1)
if(NOT changelog_first MATCHES "^rondu \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "Rondu: packaging/changelog does not begin with version ${PROJECT_VERSION}: ${changelog_first}")
endif()
file(STRINGS ${changelog} changelog_dates REGEX "^ -- .*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ ")
list(GET changelog_dates 0 newest)
string(REGEX MATCH ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " unused "${newest}")
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1")
foreach(part IN ITEMS day month)
  string(LENGTH "${${part}}" digits)
  if(digits EQUAL 1)
    set(${part} 0${${part}})
  endif()
endforeach()
set(RONDU_RELEASE_DATE ${year}-${month}-${day})

set(package_dir ${CMAKE_BINARY_DIR}/packaging)
set(compressed)
# gzip -9n: lintian asks for the best compression and no time stamp inside.
function(rondu_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND ${RONDU_GZIP} -9nc ${source} > ${target}
    DEPENDS ${source}
    VERBATIM)
endfunction()

rondu_gzip(${changelog} ${package_dir}/changelog.gz)
list(APPEND compressed ${package_dir}/changelog.gz)

# The manual pages, made from the programs built here.
set(man_summary_rondu "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}")
set(man_summary_rondu-scheme "makes Rondu sound schemes from other typing-sound programs' sound packs")
set(man_summary_rondu-launch "starts Rondu in the current user's own folder of settings and schemes")
set(man_program_rondu $<TARGET_FILE:rondu>)
set(man_program_rondu-scheme $<TARGET_FILE:rondu-scheme>)
set(man_program_rondu-launch ${package_dir}/rondu-launch)
foreach(program IN ITEMS rondu rondu-scheme rondu-launch)
  set(see_also)
  foreach(other IN ITEMS rondu rondu-launch rondu-scheme)
    if(NOT other STREQUAL program)
      list(APPEND see_also "${other}(1)")
    endif()
  endforeach()
  list(JOIN see_also ", " see_also)
  set(runner)
  if(program STREQUAL "rondu-launch")
    set(runner sh)
  endif()
  add_custom_command(OUTPUT ${package_dir}/${program}.1
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=${man_program_${program}} -DRUNNER=${runner} -DNAME=${program}
            -DSUMMARY=${man_summary_${program}} -DVERSION=${PROJECT_VERSION} -DSEE_ALSO=${see_also}
            -DOUT=${package_dir}/${program}.1 -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS ${man_program_${program}} ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Making the manual page of ${program}"
    VERBATIM)
  rondu_gzip(${package_dir}/${program}.1 ${package_dir}/${program}.1.gz)
  list(APPEND compressed ${package_dir}/${program}.1.gz)
  install(FILES ${package_dir}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(rondu_package_docs ALL DEPENDS ${compressed})
add_dependencies(rondu_package_docs rondu rondu-scheme)
install(FILES ${package_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rondu)

# AppStream: the id is the homepage's domain reversed; the screenshots are
# the README's pictures, with their captions, at the homepage.
string(REGEX REPLACE "^https?://([^/]+)/?.*$" "\\1" homepage_host "${RONDU_HOMEPAGE}")
string(REPLACE "." ";" host_parts "${homepage_host}")
list(REVERSE host_parts)
list(JOIN host_parts "." RONDU_APPSTREAM_ID)
set(RONDU_APPSTREAM_ID ${RONDU_APPSTREAM_ID}.Rondu)
file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
string(REGEX MATCHALL "!\\[[^]]*\\]\\(docs/pictures/[^)]+\\.png\\)" pictures "${readme}")
if(NOT pictures)
  message(FATAL_ERROR "Rondu: the README shows no picture of docs/pictures/ for the AppStream screenshots")
endif()
string(REGEX REPLACE "/$" "" homepage_base "${RONDU_HOMEPAGE}")
set(RONDU_APPSTREAM_SCREENSHOTS "")
set(kind " type=\"default\"")
foreach(picture IN LISTS pictures)
  string(REGEX MATCH "^!\\[([^]]*)\\]\\(([^)]+)\\)$" unused "${picture}")
  string(APPEND RONDU_APPSTREAM_SCREENSHOTS "    <screenshot${kind}>\n      <caption>${CMAKE_MATCH_1}</caption>\n"
                "      <image>${homepage_base}/${CMAKE_MATCH_2}</image>\n    </screenshot>\n")
  set(kind "")
endforeach()
set(RONDU_METAINFO ${package_dir}/${RONDU_APPSTREAM_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/rondu.metainfo.xml.in ${RONDU_METAINFO} @ONLY)
install(FILES ${RONDU_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
