# The Debian package: `cpack -G DEB` in the build folder. Its version is the
# project's; dpkg-shlibdeps finds the libraries the programs link (Qt 6, ICU,
# the C++ run-time), and Depends adds what they load by name at run time.
set(CPACK_PACKAGE_NAME kanaforge)
set(CPACK_PACKAGE_VENDOR "Kanaforge")
set(KANAFORGE_PACKAGE_CONTACT "Kanaforge developers <kanaforge@users.noreply.github.com>"
    CACHE STRING "The maintainer named in the package")
set(CPACK_PACKAGE_CONTACT "${KANAFORGE_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "katakana name generator that learns from Japanese text")
set(CPACK_PACKAGE_DESCRIPTION [[
Kanaforge helps writers invent katakana names. It learns from Japanese text
files (Shift-JIS) how katakana words are built, composes new names that
follow those habits, and keeps the names you like in selection files.
The desktop program speaks Japanese; kanaforge-cli does the same work
without a window.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(KANAFORGE_BUILD_UI)
  # The Japanese fonts of the windows, and Qt's own dialogs in Japanese.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-translations-l10n")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
endif()

include(CPack)
