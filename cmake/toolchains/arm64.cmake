# Debian's arm64: the Linux phones that run Debian-based systems today.
set(BRISLO_DEBIAN_ARCH arm64)
set(BRISLO_TARGET_TRIPLET aarch64-linux-gnu)
set(BRISLO_QEMU qemu-aarch64-static)
set(BRISLO_QEMU_CPU max)
set(BRISLO_DYNAMIC_LINKER /lib/ld-linux-aarch64.so.1)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
