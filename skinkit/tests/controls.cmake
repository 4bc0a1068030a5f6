# Tests of the pictures, the JPEG loader and the skinned controls.
talvane_test(skinkit_picture_tests SOURCES tst_pictureimage.cpp LIBS talvane_skinkit)

# Feeds arbitrary bytes to the JPEG loader.
talvane_fuzzer(skinkit_jpeg_fuzzer SOURCES fuzz_jpeg.cpp LIBS talvane_skinkit)

talvane_test(skinkit_controls_tests SOURCES tst_controls.cpp LIBS talvane_skinkit Qt6::Widgets)
