# INI engine, settings and path operations, fonts and numbered texts.
list(APPEND SKINKIT_SOURCES
  logging.h logging.cpp
  inifile.h inifile.cpp
  settings.h settings.cpp
  fileversion.cpp
  skinfont.h skinfont.cpp
  texttable.h texttable.cpp
)
