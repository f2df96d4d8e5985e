# The data tools' own checks run in Debian's Python, where RDKit lives. They exercise no compiled
# code, so the sanitizer build leaves them to the plain one.
function(labrik_add_tool_test name)
  if(LABRIK_SANITIZE)
    return()
  endif()
  add_test(NAME ${name} COMMAND /usr/bin/python3 ${ARGN} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()
labrik_add_tool_test(tst_spectro_nmr_motifs tests/data/tools/test_nmr_motifs.py)
