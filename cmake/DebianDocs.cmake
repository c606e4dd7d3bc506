# What every Debian package of the project holds in its documentation
# folder, made in the build: its changelog (debianChangelog) and its
# copyright file (debianCopyright).  Needs CPACK_PACKAGE_CONTACT.
# The Debian changelog; the tests check that its latest entry is the
# packages' version.
set(debianDir ${PROJECT_SOURCE_DIR}/packaging/debian)
gzipped(debianchangelog ${PROJECT_BINARY_DIR}/debian ${debianDir}/changelog)
set(debianChangelog ${PROJECT_BINARY_DIR}/debian/changelog.gz)

# The copyright file in Debian's machine-readable form, with the text of
# LICENSE as its licence: each line indented by one space, an empty line
# written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licenseText)
string(STRIP "${licenseText}" licenseText)
string(REGEX REPLACE "\n\n" "\n.\n" licenseText "${licenseText}")
string(REGEX REPLACE "\n" "\n " licenseText " ${licenseText}")
set(contact "${CPACK_PACKAGE_CONTACT}")
set(debianCopyright ${PROJECT_BINARY_DIR}/debian/copyright)
configure_file(${debianDir}/copyright.in ${debianCopyright} @ONLY)

