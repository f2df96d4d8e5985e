labrik_add_test(tst_form1 SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_form1.cpp LIBS labrik_core)
labrik_add_test(tst_options SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_options.cpp LIBS labrik_core)
labrik_add_test(tst_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_startup.cpp LIBS labrik_core)
labrik_add_test(tst_commands SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_commands.cpp ${CMAKE_CURRENT_LIST_DIR}/tst_commands_bars.cpp ${CMAKE_CURRENT_LIST_DIR}/CommandFixture.h LIBS labrik_core)
# "Save as HTML" on the loaded main window: the writer of each page and tab, options, real pages.
labrik_add_test(tst_save_page_html SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_save_page_html.cpp LIBS labrik_core)
