# The Debian package (cpack -G DEB, which scripts/package runs on a Release build): everything the
# install rules install, in one package, with its dependencies read by dpkg-shlibdeps from the
# shared libraries the programs link (Qt 6, Avahi client, OpenSSL, zlib; QCoro where the linker
# keeps it: an optimised build needs only its headers).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME delvo-controller)
set(CPACK_PACKAGE_VENDOR DELVO)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "controller for the DELVO networked video processor")
# Debian wraps nothing: lines of at most 79 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "The desktop controller of the DELVO video processor: it finds the device on\n"
    "the network by DNS-SD, mirrors every device parameter through knobs, sliders,\n"
    "menus and switches, grades colour, composes overlays, manages the device's\n"
    "flash and updates its firmware.\n"
    "\n"
    "Also included: delvo-sim, a simulated device to try the controller without\n"
    "hardware, and delvoctl, a command-line tool for automation on the same\n"
    "protocol.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${DELVO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DELVO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DELVO_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # delvo-controller_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plug-ins, which dpkg-shlibdeps cannot see: the window icon is an SVG, drawn by Qt's SVG
# icon engine (libqt6svg6).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Not linked, so dpkg-shlibdeps cannot see them: finding devices needs the Avahi daemon running, and
# a Wayland session runs the window natively with Qt's Wayland plug-in (else through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "avahi-daemon, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
