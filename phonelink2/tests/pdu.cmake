talvane_test(phonelink2_pdu_tests SOURCES tst_smspdu.cpp LIBS talvane_handsetproto TIMEOUT 60)
