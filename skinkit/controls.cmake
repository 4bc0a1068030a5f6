# Pictures, JPEG loading and the skinned controls.
list(APPEND SKINKIT_SOURCES
  pictureimage.h pictureimage.cpp
  jpegloader.h jpegloader.cpp
  cborder.h
  cimage.h cimage.cpp
  cimagearray.h cimagearray.cpp
  cbuttonex.h cbuttonex.cpp
  crescalebutton.h crescalebutton.cpp
  cstaticex.h cstaticex.cpp
  cprogressctrlex.h cprogressctrlex.cpp
  skintoggle.h skintoggle.cpp
  cradioex.h
  ccheckex.h
  windowmessages.h windowmessages.cpp
)
list(APPEND SKINKIT_LIBS jpeg)
