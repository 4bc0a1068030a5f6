# The handset's side of the file transfer commands; included by emulator/CMakeLists.txt.
list(APPEND EMULATOR_SOURCES
  transfer.cpp
  transfercontacts.cpp
)
# The emulator target is made after this file is read, and TransferKit after this folder.
cmake_language(DEFER CALL target_link_libraries talvane_emulator PUBLIC transferkit)
