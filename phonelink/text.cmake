list(APPEND PHONELINK_SOURCES gsmalphabet.cpp slottext.cpp)
