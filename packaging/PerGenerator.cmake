# Read by cpack once per generator: each package takes its own layout (packaging/CMakeLists.txt).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL system)
  set(CPACK_PACKAGING_INSTALL_PREFIX /)
else()
  set(CPACK_COMPONENTS_ALL portable)
endif()
