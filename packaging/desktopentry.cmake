# Installs the desktop entry. It runs at install time, once the prefix is known (also the one of
# "cmake --install --prefix"), so that the entry starts the installed launcher by its full path.
# Set by the install rule: BRISLO_DESKTOP_TEMPLATE, BRISLO_DESKTOP_DIR and BRISLO_LAUNCHER (both
# relative to the prefix) and the entry's file name BRISLO_DESKTOP_FILE.

# The command is quoted as desktop entries want it: inside the double quotes a backslash goes
# before ", `, $ and \; then the string escape of the value doubles every backslash, and % is
# doubled so that it is no field code.
set(command "${CMAKE_INSTALL_PREFIX}/${BRISLO_LAUNCHER}")
foreach(special "\\" "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" command "${command}")
endforeach()
set(BRISLO_DESKTOP_EXEC "\"${command}\"")
string(REPLACE "\\" "\\\\" BRISLO_DESKTOP_EXEC "${BRISLO_DESKTOP_EXEC}")
string(REPLACE "%" "%%" BRISLO_DESKTOP_EXEC "${BRISLO_DESKTOP_EXEC}")

# Written straight into its place, so that the install writes nothing into the build tree, and
# listed in the install manifest (without DESTDIR) like every other installed file.
set(destination "${CMAKE_INSTALL_PREFIX}/${BRISLO_DESKTOP_DIR}/${BRISLO_DESKTOP_FILE}")
message(STATUS "Installing: $ENV{DESTDIR}${destination}")
configure_file("${BRISLO_DESKTOP_TEMPLATE}" "$ENV{DESTDIR}${destination}" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destination}")
