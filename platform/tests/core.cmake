talvane_test(platform_files_tests SOURCES tst_files.cpp LIBS talvane_platform)
target_compile_definitions(platform_files_tests PRIVATE TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
talvane_test(platform_text_tests SOURCES tst_text.cpp LIBS talvane_platform)

# Two builds of one small library for the loading tests.
foreach(answer 1 2)
  add_library(platform_testlib${answer} MODULE testlib.cpp)
  target_compile_definitions(platform_testlib${answer} PRIVATE TESTLIB_ANSWER=${answer})
  set_target_properties(platform_testlib${answer} PROPERTIES
    PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/testlib${answer}")
endforeach()
talvane_test(platform_library_tests SOURCES tst_library.cpp LIBS talvane_platform)
target_compile_definitions(platform_library_tests PRIVATE
  TESTLIB_ONE="$<TARGET_FILE:platform_testlib1>"
  TESTLIB_TWO="$<TARGET_FILE:platform_testlib2>")
add_dependencies(platform_library_tests platform_testlib1 platform_testlib2)

# A second program for the tests of what programs share at once.
add_executable(platform_child child.cpp)
talvane_target_defaults(platform_child)
target_link_libraries(platform_child PRIVATE talvane_platform)
talvane_test(platform_store_tests SOURCES tst_store.cpp LIBS talvane_platform TIMEOUT 120)
target_compile_definitions(platform_store_tests PRIVATE CHILD_PATH="$<TARGET_FILE:platform_child>")
add_dependencies(platform_store_tests platform_child)
target_compile_definitions(platform_files_tests PRIVATE CHILD_PATH="$<TARGET_FILE:platform_child>")
add_dependencies(platform_files_tests platform_child)
talvane_test(platform_desktop_tests SOURCES tst_desktop.cpp LIBS talvane_platform)
