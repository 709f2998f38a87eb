# Debian's armel (ARMv5TE, soft float): the instruction set of the EZX phones' XScale processors.
# The tests run under qemu's user-mode emulation of the PXA270, the E2's processor.
set(BRISLO_DEBIAN_ARCH armel)
set(BRISLO_TARGET_TRIPLET arm-linux-gnueabi)
set(BRISLO_QEMU qemu-arm-static)
set(BRISLO_QEMU_CPU pxa270)
set(BRISLO_DYNAMIC_LINKER /lib/ld-linux.so.3)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
