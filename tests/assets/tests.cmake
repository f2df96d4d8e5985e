# Tests of this folder register themselves with labrik_add_test().
labrik_add_test(tst_pictures SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pictures.cpp LIBS labrik_core)
