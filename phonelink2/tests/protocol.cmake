# One test per recorded transcript in tests/data/*.dump; the glob picks up new ones.
file(GLOB PHONELINK2_DUMPS CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/data/*.dump")
talvane_test(phonelink2_transcript_tests SOURCES tst_transcripts.cpp LIBS talvane_handsetproto TIMEOUT 60)
set_property(TARGET phonelink2_transcript_tests APPEND PROPERTY SOURCES ${PHONELINK2_DUMPS})
talvane_test(phonelink2_library_tests SOURCES tst_library.cpp LIBS talvane_phonelink talvane_emulator TIMEOUT 120)
add_dependencies(phonelink2_library_tests PhoneLink2)
