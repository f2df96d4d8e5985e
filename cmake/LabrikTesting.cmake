# labrik_add_test(<name> SOURCES <files...> [LIBS <targets...>])
# One Qt Test executable, one CTest test, always headless.
function(labrik_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/PoolThreadsAtExit.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Test labrik_threads ${T_LIBS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${LABRIK_APP_DIR}")
  add_test(NAME ${name} COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/run-qtest.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QORXP_REGISTRY=${CMAKE_BINARY_DIR}/tests/registry-${name}.ini;LABRIK_SOURCE_DIR=${PROJECT_SOURCE_DIR};LABRIK_APP_DIR=${LABRIK_APP_DIR}"
    TIMEOUT 300)
endfunction()
