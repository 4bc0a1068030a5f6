talvane_test(skinkit_settings_tests SOURCES tst_settings.cpp LIBS talvane_skinkit)
target_compile_definitions(skinkit_settings_tests PRIVATE
  TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}"
  VERSION_MAJOR=${PROJECT_VERSION_MAJOR} VERSION_MINOR=${PROJECT_VERSION_MINOR}
  VERSION_PATCH=${PROJECT_VERSION_PATCH} VERSION_TWEAK=${PROJECT_VERSION_TWEAK})

# A resource pack, and a library that is not one, for the text table tests.
set(pack_dir "${CMAKE_CURRENT_BINARY_DIR}/packs")
add_library(skinkit_testpack MODULE testpack.cpp)
add_library(skinkit_nolookup MODULE testpack.cpp)
target_compile_definitions(skinkit_nolookup PRIVATE TESTPACK_WITHOUT_LOOKUP)
set_target_properties(skinkit_testpack PROPERTIES OUTPUT_NAME vhoTestPack PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${pack_dir}")
set_target_properties(skinkit_nolookup PROPERTIES OUTPUT_NAME vhoNoLookup PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${pack_dir}")
talvane_test(skinkit_texttable_tests SOURCES tst_texttable.cpp LIBS talvane_skinkit)
target_compile_definitions(skinkit_texttable_tests PRIVATE PACK_DIR="${pack_dir}")
add_dependencies(skinkit_texttable_tests skinkit_testpack skinkit_nolookup)

# The writer test kills this program in the middle of its writes.
add_executable(skinkit_iniwrite_child iniwrite_child.cpp)
talvane_target_defaults(skinkit_iniwrite_child)
target_link_libraries(skinkit_iniwrite_child PRIVATE talvane_skinkit)
talvane_test(skinkit_iniwriter_tests SOURCES tst_iniwriter.cpp LIBS talvane_skinkit TIMEOUT 120)
target_compile_definitions(skinkit_iniwriter_tests PRIVATE CHILD_PATH="$<TARGET_FILE:skinkit_iniwrite_child>")
add_dependencies(skinkit_iniwriter_tests skinkit_iniwrite_child)

talvane_fuzzer(fuzz_ini SOURCES fuzz_ini.cpp LIBS talvane_skinkit)
