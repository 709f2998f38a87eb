# A build for another Debian architecture with Debian's cross compiler (crossbuild-essential-*)
# against a sysroot of that architecture's Debian packages, which scripts/cross makes in
# build-cross/<arch>/sysroot. Qt's build tools (moc, rcc, uic) are the host's. The tests run
# under qemu's user-mode emulation; the programs that they start run through the emulator that
# binfmt_misc gives their architecture, which takes the processor from QEMU_CPU (the top
# CMakeLists.txt tells how they find the sysroot's libraries).
set(CMAKE_SYSTEM_NAME Linux)
if(NOT BRISLO_SYSROOT)
    cmake_path(ABSOLUTE_PATH CMAKE_CURRENT_LIST_DIR NORMALIZE OUTPUT_VARIABLE source)
    set(BRISLO_SYSROOT ${source}/../../build-cross/${BRISLO_DEBIAN_ARCH}/sysroot)
    cmake_path(NORMAL_PATH BRISLO_SYSROOT)
    string(REGEX REPLACE "/$" "" BRISLO_SYSROOT "${BRISLO_SYSROOT}")
endif()
if(NOT EXISTS ${BRISLO_SYSROOT}/usr/include/${BRISLO_TARGET_TRIPLET})
    message(FATAL_ERROR "No ${BRISLO_DEBIAN_ARCH} sysroot in ${BRISLO_SYSROOT}: "
                        "scripts/cross ${BRISLO_DEBIAN_ARCH} setup makes it")
endif()
# Kept for the try_compile projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
     BRISLO_SYSROOT BRISLO_DEBIAN_ARCH BRISLO_TARGET_TRIPLET BRISLO_QEMU BRISLO_QEMU_CPU
     BRISLO_DYNAMIC_LINKER)

set(CMAKE_SYSROOT ${BRISLO_SYSROOT})
set(CMAKE_C_COMPILER ${BRISLO_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${BRISLO_TARGET_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${BRISLO_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(PKG_CONFIG_EXECUTABLE ${BRISLO_TARGET_TRIPLET}-pkg-config CACHE FILEPATH "")

# Qt's build tools from the host's Qt of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)
# Where Qt looks for the tool packages asked for by name (LinguistTools: lupdate, lrelease).
set(QT_ADDITIONAL_HOST_PACKAGES_PREFIX_PATH ${QT_HOST_PATH_CMAKE_DIR})

set(CMAKE_CROSSCOMPILING_EMULATOR ${BRISLO_QEMU} -cpu ${BRISLO_QEMU_CPU})
