# The data tools' own checks run in Debian's Python, where RDKit lives. They exercise no compiled
# code, so the sanitizer build leaves them to the plain one.
function(labrik_add_tool_test name)
  if(LABRIK_SANITIZE)
    return()
  endif()
  add_test(NAME ${name} COMMAND /usr/bin/python3 ${ARGN} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

# How one mass-spectrum record is chosen among several.
labrik_add_tool_test(tool_massspectra ${CMAKE_CURRENT_LIST_DIR}/test_massspectra.py)
# The choice rules of the solution tables (fluorescent proteins, dyes).
labrik_add_tool_test(tool_solutions ${CMAKE_CURRENT_LIST_DIR}/test_solutions.py)
# Every step of the reaction mechanisms, the checker's own rules, and the pictures drawn from them.
labrik_add_tool_test(tool_mechanisms data/tools/mechanisms.py --check)
labrik_add_tool_test(tool_mechanisms_unit ${CMAKE_CURRENT_LIST_DIR}/test_mechanisms.py)
labrik_add_tool_test(tool_mechanism_pictures ${CMAKE_CURRENT_LIST_DIR}/test_mechanism_pictures.py)
labrik_add_tool_test(tool_mechanism_drawing ${CMAKE_CURRENT_LIST_DIR}/test_mechanism_drawing.py)
# The NMR chart motifs take the molecules their labels name, and leave the others.
labrik_add_tool_test(tool_nmr_motifs ${CMAKE_CURRENT_LIST_DIR}/test_nmr_motifs.py)
# The NMR charts: axis numbers that say their value, units kept with their numbers, the strip's
# numbers left clear, example compounds drawn only where they can be read.
labrik_add_tool_test(tool_nmr_pictures ${CMAKE_CURRENT_LIST_DIR}/test_nmr_pictures.py)
