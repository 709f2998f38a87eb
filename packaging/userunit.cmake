# Installs the systemd user service of the unattended clean. It runs at install time, once the
# prefix is known (also the one of "cmake --install --prefix"), so that the service starts the
# installed launcher by its full path. Set by the install rule: BRISLO_SERVICE_TEMPLATE,
# BRISLO_UNIT_DIR and BRISLO_LAUNCHER (both relative to the prefix) and the unit's file name
# BRISLO_SERVICE_FILE.

# The command is quoted as systemd wants it: inside the double quotes a backslash goes before
# \ and ", and % is doubled so that it is no specifier. The program's path is not searched for
# variables, so $ stays as it is.
set(command "${CMAKE_INSTALL_PREFIX}/${BRISLO_LAUNCHER}")
foreach(special "\\" "\"")
    string(REPLACE "${special}" "\\${special}" command "${command}")
endforeach()
string(REPLACE "%" "%%" command "${command}")
set(BRISLO_SERVICE_EXEC "\"${command}\"")

# Written straight into its place and listed in the install manifest (without DESTDIR), as the
# desktop entry is.
set(destination "${CMAKE_INSTALL_PREFIX}/${BRISLO_UNIT_DIR}/${BRISLO_SERVICE_FILE}")
message(STATUS "Installing: $ENV{DESTDIR}${destination}")
configure_file("${BRISLO_SERVICE_TEMPLATE}" "$ENV{DESTDIR}${destination}" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destination}")
