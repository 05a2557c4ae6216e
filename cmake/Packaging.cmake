# The Debian package: `cpack --preset package` in a Release build (./dev package). It holds what
# `cmake --install` installs under /usr: the program, kelvora-cli, the CUPS backend, the printer
# application kelvora-printer with its service and PAM service, the desktop entry, icon, file type
# and metainfo, and the user manual. The runtime libraries it needs come
# from dpkg-shlibdeps (dpkg-dev) reading the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvora)
set(CPACK_PACKAGE_VENDOR "Kelvora developers")
set(KELVORA_PACKAGE_MAINTAINER "Kelvora developers <kelvora@example.org>" CACHE STRING
    "The Maintainer field of the Debian package (name <email>)")
set(CPACK_PACKAGE_CONTACT "${KELVORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and driver of a cable and tube marking printer")
# Debian wants the lines of a description under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvora edits and prints identification markings for sleeves, heat-shrink
and transparent tubes, flat labels and marker strips on a printer with a
128-dot, 300 dpi print head. A document holds pages with running sequence
numbers; each page is checked against the print head, previewed at real size
and printed in graphic or text mode on a parallel or USB port, a print server
or a shared CUPS queue through the CUPS backend kelvora. kelvora-cli works on
the same label project files without a window. kelvora-printer shares markers
on the network as IPP Everywhere printers with a web page.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to what dpkg-shlibdeps finds: the window needs a Qt platform plugin, which no program
# links to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The Chinese texts and printer fonts draw with a CJK face and the metric twins of Arial;
# Qt's own dialogs speak Chinese with its translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-daemon, avahi-daemon")

include(CPack)
