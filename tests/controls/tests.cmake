# Tests of the control library; they need QorXp (and its subclassing component) only.
add_library(qor_fixture_registration SHARED ${CMAKE_CURRENT_LIST_DIR}/fixtures/RegistrationFixture.cpp)
add_library(qor_fixture_plain SHARED ${CMAKE_CURRENT_LIST_DIR}/fixtures/PlainFixture.cpp)
foreach(fixture qor_fixture_registration qor_fixture_plain)
  target_link_libraries(${fixture} PRIVATE Qt6::Core)
  set_target_properties(${fixture} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/fixtures)
endforeach()

labrik_add_test(tst_qorroutines SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qorroutines.cpp LIBS QorXp)
target_compile_definitions(tst_qorroutines PRIVATE
  QOR_FIXTURE_REGISTRATION="$<TARGET_FILE:qor_fixture_registration>"
  QOR_FIXTURE_PLAIN="$<TARGET_FILE:qor_fixture_plain>")
add_dependencies(tst_qorroutines qor_fixture_registration qor_fixture_plain)

labrik_add_test(tst_qorframework SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qorframework.cpp LIBS QorXp)

labrik_add_test(tst_qorcontrols SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qorcontrols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventRecorder.h LIBS QorXp Qor_SubClasser)

labrik_add_test(tst_qorprogressbar SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qorprogressbar.cpp LIBS QorXp)
labrik_add_test(tst_qortooltips SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qortooltips.cpp LIBS QorXp)
labrik_add_test(tst_qordrawedge SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qordrawedge.cpp ${CMAKE_CURRENT_LIST_DIR}/PixelProbe.h LIBS QorXp)

# How the main window hosts the library's controls.
labrik_add_test(tst_hostedcontrols SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_hostedcontrols.cpp LIBS labrik_core)

labrik_add_test(tst_qorlabel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qorlabel.cpp LIBS QorXp)
labrik_add_test(tst_qorbar SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qorbar.cpp ${CMAKE_CURRENT_LIST_DIR}/LoggingBag.h LIBS QorXp)
labrik_add_test(tst_qorcommand SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qorcommand.cpp ${CMAKE_CURRENT_LIST_DIR}/LoggingBag.h LIBS QorXp)
labrik_add_test(tst_qoroption SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qoroption.cpp ${CMAKE_CURRENT_LIST_DIR}/LoggingBag.h LIBS QorXp)

# Not a test: saves a picture of the controls to look at (qor_gallery out.png).
add_executable(qor_gallery ${CMAKE_CURRENT_LIST_DIR}/qor_gallery.cpp)
target_link_libraries(qor_gallery PRIVATE QorXp)
labrik_add_test(tst_qorlistbox SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qorlistbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListBoxRecorder.h ${CMAKE_CURRENT_LIST_DIR}/ScrollTestSupport.h LIBS QorXp)
labrik_add_test(tst_qorscrollbar SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qorscrollbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollTestSupport.h LIBS QorXp)
labrik_add_test(tst_qortextbox SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qortextbox.cpp LIBS QorXp)
labrik_add_test(tst_qortypelib SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qortypelib.cpp LIBS QorXp)
