# Pictures, JPEG loading and the skinned controls.
list(APPEND SKINKIT_SOURCES
  pictureimage.h pictureimage.cpp
  jpegloader.h jpegloader.cpp
)
list(APPEND SKINKIT_LIBS jpeg)
