# What figures need: libpng for PNG, gl2ps for SVG, PDF and EPS, FreeType for the names of
# raster figures, and EGL for OpenGL without a window system (the companion's figures).
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS EGL)
find_path(GL2PS_INCLUDE_DIR gl2ps.h REQUIRED)
find_library(GL2PS_LIBRARY gl2ps REQUIRED)
set(VORLAKINE_FIGURE_LIBRARIES PNG::PNG Freetype::Freetype OpenGL::EGL ${GL2PS_LIBRARY})
message(STATUS "Figures: ${GL2PS_LIBRARY} ${PNG_LIBRARIES} ${FREETYPE_LIBRARIES}")
