# The pages' controls and handlers, on the full main window.
# The Calculations page's widgets: layout per tab, events, emptying rules, locale.
labrik_add_test(tst_calculations_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_calculations_page.cpp LIBS labrik_core)
# The solvents page's tabs and lists under an open find bar.
labrik_add_test(tst_solvents_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_solvents_page.cpp LIBS labrik_core)
# The biochemistry page's tabs and option pairs: the list, band and options in front.
labrik_add_test(tst_biochemistry_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_biochemistry_page.cpp LIBS labrik_core)
# The table pages filled from the shipped database: lists, program-wide tables, combo maps.
labrik_add_test(tst_table_pages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_table_pages.cpp LIBS labrik_core)
# The periodic-table page, its windows and the find bar.
labrik_add_test(tst_elements_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_elements_page.cpp LIBS labrik_core)
# The solutions page's four quadrants: which list each tab and option pair shows, captions.
labrik_add_test(tst_solutions_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_solutions_page.cpp LIBS labrik_core)
# The solvents, solutions and units/constants lists from the shipped database, every tab drawn.
labrik_add_test(tst_table_pages_shipped SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_table_pages_shipped.cpp LIBS labrik_core)
# The references and donation pages: links, titles, pictures and their openers.
labrik_add_test(tst_reference_pages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reference_pages.cpp LIBS labrik_pages)
# The genetic-code panel over a small table: codon to amino acid, amino acid to codons, modes.
labrik_add_test(tst_genetic_code SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_genetic_code.cpp LIBS labrik_pages)
# The colour-code, standard-value and EIA-96 tabs and the genetic-code panel from the shipped database.
labrik_add_test(tst_code_panels SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_code_panels.cpp LIBS labrik_core)
# The spectroscopy and reactions pages: mode layouts, chart files, scrolling, the IR legend, the windows.
labrik_add_test(tst_spectroscopy_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_spectroscopy_page.cpp LIBS labrik_pages)
