# Tests of this folder register themselves with labrik_add_test().
# The page template and the eleven page writers, against golden pages and line checks.
labrik_add_test(tst_export_pages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_export_pages.cpp LIBS labrik_export)
# The save command: names, extension, replace checks, safe replacement and its failures.
labrik_add_test(tst_save_html SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_save_html.cpp LIBS labrik_export)
