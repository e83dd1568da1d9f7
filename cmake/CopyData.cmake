# Copies the installation data into the build tree: cmake -DSRC=... -DDST=... -P CopyData.cmake
# A data folder that does not exist yet is simply skipped.
if(EXISTS "${SRC}")
  file(MAKE_DIRECTORY "${DST}")
  file(COPY "${SRC}/" DESTINATION "${DST}")
endif()
