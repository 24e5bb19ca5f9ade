# The Debian package CPack builds from the install rules: `cpack --config
# <build>/CPackConfig.cmake` (scripts/package.sh) writes fibonacci_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fibonacci)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(${PROJECT_SOURCE_DIR}/cmake/ReleaseDate.cmake)
set(CPACK_FIB_SOURCE_DATE_EPOCH ${FIB_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/ReproducibleArchives.cmake)
set(CPACK_PACKAGE_CONTACT "Seed 99a8bab2 maintainers <maintainers@users.noreply.c-seed-99a8bab2.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compute Fibonacci-type numbers and log them to a file")
# Debian shows these lines as they are, with a blank in front, on 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop tool that asks how many numbers of the sequence 3, 5, 8,
13, ... to compute, shows them in a list and appends each one as a line to
feb.txt in the current working directory, so that the file holds every
number shown even if the program is stopped. The numbers are unsigned
32-bit values that wrap around.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${FIB_REPOSITORY_URL})
# The libraries come from the binary; the fonts from the window's look: its layout's face
# is replaced with DejaVu Sans Condensed (platform/gui/form/DensityScaling.cpp).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")
# Qt's own texts in the user's language (the count field's context menu): the program works
# without them, in English, so they are recommended, which apt installs by default.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
