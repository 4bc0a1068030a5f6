talvane_fuzzer(fuzz_smspdu SOURCES fuzz_smspdu.cpp LIBS talvane_handsetproto)
