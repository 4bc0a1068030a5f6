# PhoneLink2.so, loaded by MsgDesk and CardSync by its plain file name.
talvane_library(PhoneLink2
  SOURCES exports.cpp
  OUTPUT_NAME PhoneLink2
  PRIVATE_LIBS talvane_handsetproto
)
target_include_directories(PhoneLink2 PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/..")
# Only the C interface is exported; the protocol core stays private to the library, so its
# symbols never meet a program's own copy of the same code.
target_link_options(PhoneLink2 PRIVATE "LINKER:--exclude-libs,ALL")
