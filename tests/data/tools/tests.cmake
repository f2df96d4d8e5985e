# The data tools' own checks run in Debian's Python, where RDKit lives. They exercise no compiled
# code, so the sanitizer build leaves them to the plain one.
function(labrik_add_tool_test name)
  if(LABRIK_SANITIZE)
    return()
  endif()
  add_test(NAME ${name} COMMAND /usr/bin/python3 ${ARGN} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

labrik_add_tool_test(tool_mechanisms data/tools/mechanisms.py --check)
labrik_add_tool_test(tool_mechanisms_unit tests/data/tools/test_mechanisms.py)
labrik_add_tool_test(tool_mechanism_pictures tests/data/tools/test_mechanism_pictures.py)
labrik_add_tool_test(tool_mechanism_drawing tests/data/tools/test_mechanism_drawing.py)
