# Fact checks of the reference data (CSV), no database needed; the CSV reader is the builder's.
labrik_add_test(tst_facts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_facts.cpp LIBS labrik_core)
labrik_add_test(tst_biochemfacts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_biochemfacts.cpp LIBS labrik_core)
labrik_add_test(tst_solventfacts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_solventfacts.cpp LIBS labrik_core)
