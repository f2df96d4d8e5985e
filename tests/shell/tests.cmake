labrik_add_test(tst_form1 SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_form1.cpp LIBS labrik_core)
labrik_add_test(tst_options SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_options.cpp LIBS labrik_core)
labrik_add_test(tst_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_startup.cpp LIBS labrik_core)
labrik_add_test(tst_commands SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_commands.cpp ${CMAKE_CURRENT_LIST_DIR}/tst_commands_bars.cpp ${CMAKE_CURRENT_LIST_DIR}/CommandFixture.h LIBS labrik_core)
# "Save as HTML" on the loaded main window: the writer of each page and tab, options, real pages.
labrik_add_test(tst_save_page_html SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_save_page_html.cpp LIBS labrik_core)
labrik_add_test(tst_updatecheck SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_updatecheck.cpp LIBS labrik_shell)
labrik_add_test(tst_traymode SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_traymode.cpp LIBS labrik_core)
labrik_add_test(tst_tipoftheday SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tipoftheday.cpp LIBS labrik_shell)
labrik_add_test(tst_aboutbox SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_aboutbox.cpp LIBS labrik_shell)
labrik_add_test(tst_database_maintenance SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_database_maintenance.cpp LIBS labrik_shell)
labrik_add_test(tst_formoptions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_formoptions.cpp LIBS labrik_core)
# The program started from its shipped folder with its pages built on demand, used as a user does.
labrik_add_test(tst_shipped_start SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_shipped_start.cpp LIBS labrik_core)
