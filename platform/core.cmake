list(APPEND PLATFORM_SOURCES
  logging.cpp
  paths.cpp
  caselookup.cpp
  dynamiclibrary.cpp
  textcodec.cpp
  clock.cpp
  atomicfile.cpp
  inidocument.cpp
  checks.cpp
)
