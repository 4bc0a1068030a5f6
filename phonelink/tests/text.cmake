talvane_test(phonelink_text_tests SOURCES tst_slottext.cpp LIBS talvane_phonelink TIMEOUT 60)
