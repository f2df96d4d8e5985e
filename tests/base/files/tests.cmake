# Bounded reads and safe replacements, on injected short writes and a real full file system.
labrik_add_test(tst_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_files.cpp LIBS labrik_files)
