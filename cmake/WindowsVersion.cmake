# rondu_version_rc(NAME DESCRIPTION OUT_VAR): the version resource of
# NAME.exe (packaging/windows/version.rc.in: product name, version and
# DESCRIPTION), configured into this folder's build; OUT_VAR names the file,
# to compile as a source or #include from the program's own resources.
function(rondu_version_rc name description out_var)
  set(RONDU_EXE_NAME ${name})
  set(RONDU_EXE_DESCRIPTION ${description})
  set(RONDU_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}-version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${rc} @ONLY)
  set(${out_var} ${rc} PARENT_SCOPE)
endfunction()
