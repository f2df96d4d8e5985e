# Tests of this folder register themselves with labrik_add_test().
labrik_add_test(tst_database SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_database.cpp LIBS labrik_data)
labrik_add_test(tst_loader SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_loader.cpp LIBS labrik_core)
labrik_add_test(tst_datacheck SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_datacheck.cpp LIBS labrik_core)
add_dependencies(tst_datacheck labrik_database)
labrik_add_test(tst_spectrofacts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_spectrofacts.cpp LIBS labrik_core)
# Fact checks of the solution-chemistry tables, read from the CSV sources.
labrik_add_test(tst_solutionfacts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_solutionfacts.cpp LIBS labrik_core)
