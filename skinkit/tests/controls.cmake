# Tests of the pictures, the JPEG loader and the skinned controls.
talvane_test(skinkit_picture_tests SOURCES tst_pictureimage.cpp LIBS talvane_skinkit)

# Feeds arbitrary bytes to the JPEG loader; seeds in fuzz/fuzz_jpeg/.
talvane_fuzzer(fuzz_jpeg SOURCES fuzz_jpeg.cpp LIBS talvane_skinkit)

talvane_test(skinkit_controls_tests SOURCES tst_controls.cpp LIBS talvane_skinkit Qt6::Widgets)
