# Source lists are globbed per folder, so adding a file needs no edit here.
function(ostra_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Links what a program-side executable needs; kit objects are linked statically so
# tests and tools can reach the library's internal routines too.
function(ostra_link_program_side target)
  target_link_libraries(${target} PRIVATE ostra_core ostra_resources ostrakit_objects ostracommon ostraplat)
endfunction()

# tools/<name>/*.cpp -> executable <name>
function(ostra_tools)
  file(GLOB tool_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tools/*)
  foreach(dir ${tool_dirs})
    if(IS_DIRECTORY ${dir})
      get_filename_component(name ${dir} NAME)
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
      if(srcs)
        add_executable(${name} ${srcs})
        ostra_link_program_side(${name})
      endif()
    endif()
  endforeach()
endfunction()

# bench/<name>/*.cpp -> executable bench_<name>
function(ostra_benchmarks)
  file(GLOB bench_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/bench/*)
  foreach(dir ${bench_dirs})
    if(IS_DIRECTORY ${dir})
      get_filename_component(name ${dir} NAME)
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
      if(srcs)
        add_executable(bench_${name} ${srcs})
        ostra_link_program_side(bench_${name})
      endif()
    endif()
  endforeach()
endfunction()

# tests/<area>/*.cpp -> GoogleTest executable test_<area>, every test run under the
# offscreen Qt platform with a private program directory. tests/fuzz holds the fuzzing
# harnesses instead (ostra_fuzzers).
function(ostra_tests)
  ostra_test_peers()
  file(GLOB test_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
  list(REMOVE_ITEM test_dirs ${CMAKE_SOURCE_DIR}/tests/fuzz ${CMAKE_SOURCE_DIR}/tests/peers)
  foreach(dir ${test_dirs})
    if(IS_DIRECTORY ${dir})
      get_filename_component(area ${dir} NAME)
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
      if(srcs)
        add_executable(test_${area} ${srcs} ${CMAKE_SOURCE_DIR}/tests/private_home.cpp)
        ostra_link_program_side(test_${area})
        target_link_libraries(test_${area} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
        target_compile_definitions(test_${area} PRIVATE
          OSTRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
          OSTRA_BINARY_DIR="${CMAKE_BINARY_DIR}"
          OSTRA_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
        # The environment rides on the launcher: gtest_discover_tests cannot pass a list-valued
        # ENVIRONMENT property through.
        set_target_properties(test_${area} PROPERTIES CROSSCOMPILING_EMULATOR
          "env;QT_QPA_PLATFORM=offscreen;OSTRA_HOME=${CMAKE_BINARY_DIR}/test-home/${area}")
        gtest_discover_tests(test_${area} DISCOVERY_TIMEOUT 60)
      endif()
    endif()
  endforeach()
  add_test(NAME qt_headers_only_in_platform
           COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-layers.sh ${CMAKE_SOURCE_DIR} qt)
  add_test(NAME kit_reached_through_its_public_headers
           COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-layers.sh ${CMAKE_SOURCE_DIR} kit)
  add_test(NAME platform_internals_only_in_platform
           COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-layers.sh ${CMAKE_SOURCE_DIR} platform)
endfunction()

# tests/peers/<name>/*.cpp -> executable <name>: programs the tests talk to as the far side
# of a line, built beside the tests that run them.
function(ostra_test_peers)
  file(GLOB peer_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/peers/*)
  foreach(dir ${peer_dirs})
    if(IS_DIRECTORY ${dir})
      get_filename_component(name ${dir} NAME)
      file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
      if(srcs)
        add_executable(${name} ${srcs})
      endif()
    endif()
  endforeach()
endfunction()

# tests/fuzz/<name>/*.cpp -> libFuzzer executable fuzz_<name>, built only by clang; its seed
# inputs are in tests/fuzz/<name>/corpus/. With OSTRA_FUZZ the code under test is
# instrumented too; scripts/sanitize.sh runs each for a bounded time.
function(ostra_fuzzers)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  file(GLOB fuzz_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/fuzz/*)
  foreach(dir ${fuzz_dirs})
    if(IS_DIRECTORY ${dir})
      get_filename_component(name ${dir} NAME)
      file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
      if(srcs)
        add_executable(fuzz_${name} ${srcs})
        ostra_link_program_side(fuzz_${name})
        target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
      endif()
    endif()
  endforeach()
endfunction()
