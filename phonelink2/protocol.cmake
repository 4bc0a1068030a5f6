list(APPEND HANDSETPROTO_SOURCES atreply.cpp handsetlink.cpp)
