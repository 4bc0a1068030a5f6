list(APPEND PLATFORM_SOURCES serialport.cpp)
