list(APPEND PHONELINK_SOURCES phonelinkbinder.cpp)
