# Arithmetic of the calculators and the converter, without a window.
labrik_add_test(tst_calc_logic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_calc_logic.cpp LIBS labrik_calc)
# The surface-mount marking and colour-code arithmetic: every code with every letter.
labrik_add_test(tst_component_codes SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_component_codes.cpp LIBS labrik_calc)
