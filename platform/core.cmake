list(APPEND PLATFORM_SOURCES
  paths.cpp
  caselookup.cpp
  dynamiclibrary.cpp
  textcodec.cpp
  clock.cpp
)
