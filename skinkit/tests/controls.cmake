# Tests of the pictures, the JPEG loader and the skinned controls.
talvane_test(skinkit_picture_tests SOURCES tst_pictureimage.cpp LIBS talvane_skinkit)
# The fixtures lie in this folder's data/ (TALVANE_TEST_DATA points one tests/ level deeper).
target_compile_definitions(skinkit_picture_tests PRIVATE SKINKIT_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/data")

# Feeds arbitrary bytes to the JPEG loader.
talvane_fuzzer(skinkit_jpeg_fuzzer SOURCES fuzz_jpeg.cpp LIBS talvane_skinkit)

talvane_test(skinkit_controls_tests SOURCES tst_controls.cpp LIBS talvane_skinkit Qt6::Widgets)
target_compile_definitions(skinkit_controls_tests PRIVATE SKINKIT_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/data")
