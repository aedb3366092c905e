# 32-bit ARM with hardware floating point (32-bit Raspberry Pi OS), with
# g++-arm-linux-gnueabihf and qemu-arm.
set(cross_triple arm-linux-gnueabihf)
set(cross_processor arm)
set(cross_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
# GCC notes that the ABI for passing some aggregates changed in GCC 7.1: everything
# here is built by one compiler, so the note does not apply.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
