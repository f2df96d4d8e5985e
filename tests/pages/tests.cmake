# The pages' controls and handlers, on the full main window.
# The Calculations page's widgets: layout per tab, events, emptying rules, locale.
labrik_add_test(tst_calculations_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_calculations_page.cpp LIBS labrik_core)
# The solvents page's tabs and lists under an open find bar.
labrik_add_test(tst_solvents_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_solvents_page.cpp LIBS labrik_core)
# The references and donation pages: links, titles, pictures and their openers.
labrik_add_test(tst_reference_pages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reference_pages.cpp LIBS labrik_pages)
