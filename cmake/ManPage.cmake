# A program's manual page from its --help text, so that the two never say
# different things; run as
#   cmake -DPROGRAM=<file> [-DRUNNER=<sh>] -DNAME=<name> -DSUMMARY=<line> -DVERSION=<v>
#         -DSEE_ALSO=<"a(1), b(1)"> -DOUT=<page.1> -P ManPage.cmake
# The help's lines up to the first blank one are the synopsis (each its own
# line, "usage: " dropped), the rest the description, kept as laid out
# (no-fill): the help is already wrapped for a terminal.
foreach(var IN ITEMS PROGRAM NAME SUMMARY VERSION OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ManPage.cmake: ${var} is not set")
  endif()
endforeach()
execute_process(COMMAND ${RUNNER} ${PROGRAM} --help
                OUTPUT_VARIABLE help RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "ManPage.cmake: ${PROGRAM} --help failed (${status}): ${errors}")
endif()

# roff: a backslash is \e, a dash is \- (a minus, as typed), and a line
# that begins with a dot or an apostrophe would be a request.
function(roff_lines text out_var)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

string(REGEX REPLACE "\n+$" "" help "${help}")
string(FIND "${help}" "\n\n" split)
if(split LESS 0)
  message(FATAL_ERROR "ManPage.cmake: ${PROGRAM} --help has no blank line after its usage")
endif()
string(SUBSTRING "${help}" 0 ${split} usage)
math(EXPR rest_at "${split} + 2")
string(SUBSTRING "${help}" ${rest_at} -1 description)
string(REGEX REPLACE "^usage: *" "" usage "${usage}")
string(REGEX REPLACE "\n *" "\n" usage "${usage}")
roff_lines("${usage}" usage)
roff_lines("${description}" description)
roff_lines("${SUMMARY}" summary)
string(TOUPPER "${NAME}" title)
roff_lines("${NAME}" name)

set(page ".TH ${title} 1 \"\" \"Rondu ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\n${name} \\- ${summary}\n")
string(APPEND page ".SH SYNOPSIS\n.nf\n${usage}\n.fi\n")
string(APPEND page ".SH DESCRIPTION\n.nf\n${description}\n.fi\n")
if(SEE_ALSO)
  roff_lines("${SEE_ALSO}" see_also)
  string(APPEND page ".SH SEE ALSO\n${see_also}\n")
endif()
file(WRITE ${OUT} "${page}")
