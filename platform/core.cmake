list(APPEND PLATFORM_SOURCES
  logging.cpp
  paths.cpp
  caselookup.cpp
  overlay.cpp
  dynamiclibrary.cpp
  textcodec.cpp
  clock.cpp
  atomicfile.cpp
  inidocument.cpp
  userstore.cpp
  instancelock.cpp
  processstarter.cpp
  checks.cpp
  desktop.cpp
)
