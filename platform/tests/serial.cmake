talvane_test(platform_serial_tests SOURCES tst_serialport.cpp LIBS talvane_platform TIMEOUT 60)
