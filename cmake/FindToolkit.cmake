# FLTK 1.3 found directly: Debian's FLTKConfig.cmake insists on the fluid binary,
# which the program does not need.
find_path(FLTK_INCLUDE_DIR FL/Fl.H REQUIRED)
find_library(FLTK_BASE_LIBRARY fltk REQUIRED)
find_library(FLTK_GL_LIBRARY fltk_gl REQUIRED)
set(FLTK_LIBRARIES ${FLTK_GL_LIBRARY} ${FLTK_BASE_LIBRARY} ${X11_LIBRARIES} ${X11_Xext_LIB})
message(STATUS "FLTK: ${FLTK_INCLUDE_DIR} ${FLTK_LIBRARIES}")
