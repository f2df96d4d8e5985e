# One libFuzzer harness per reader of outside input. In the fuzz build (LABRIK_FUZZ) each links
# libFuzzer's main and `./test fuzz` runs it; in the plain build each links a replay main instead
# and a test runs it over its seed corpus, so the harnesses keep building and the seeds keep passing.
set(LABRIK_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
if(LABRIK_FUZZ)
  add_custom_target(labrik_fuzzers)
endif()

# labrik_add_fuzzer(<name> LIBS <targets...>): harness fuzz_<name>.cpp, corpus corpus/<name>/.
function(labrik_add_fuzzer name)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  set(target fuzz_${name})
  if(LABRIK_FUZZ)
    add_executable(${target} ${LABRIK_FUZZ_DIR}/${target}.cpp)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(labrik_fuzzers ${target})
  else()
    add_executable(${target} ${LABRIK_FUZZ_DIR}/${target}.cpp ${LABRIK_FUZZ_DIR}/FuzzMain.cpp)
    add_test(NAME ${target} COMMAND ${target} ${LABRIK_FUZZ_DIR}/corpus/${name})
    # The application object lives as long as the process, as under libFuzzer, so the caches
    # it keeps are the same ones the fuzz runs leave to the suppressions.
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${LABRIK_FUZZ_DIR}/lsan.supp"
      TIMEOUT 300)
  endif()
  target_link_libraries(${target} PRIVATE ${F_LIBS})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz
    BUILD_RPATH "${LABRIK_APP_DIR}")
endfunction()

labrik_add_fuzzer(options LIBS labrik_shell)
labrik_add_fuzzer(settings LIBS labrik_shell)
labrik_add_fuzzer(settings_text LIBS labrik_files)
labrik_add_fuzzer(layout LIBS labrik_shell)
labrik_add_fuzzer(update_reply LIBS labrik_shell)
labrik_add_fuzzer(csv LIBS labrik_data)
labrik_add_fuzzer(number LIBS labrik_calc)
labrik_add_fuzzer(html LIBS labrik_export)
labrik_add_fuzzer(property_bag LIBS QorXp)
