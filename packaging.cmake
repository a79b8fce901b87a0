# The Debian package, built by `make package` (cpack -G DEB) from the install rules. Its
# dependencies come from the shared libraries the programs really link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME grammar-drills)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The grammar-drills authors")
set(CPACK_PACKAGE_CONTACT "The grammar-drills authors <maintainers@grammar-drills.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "grammar lessons for school pupils: tenses and linking verbs")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Two grammar drills for school pupils on a 320 by 200 four-colour screen,\n"
    "with a lesson menu to choose between them. The first drills the six tenses\n"
    "of the indicative mood, and the second drills linking verbs and predicate\n"
    "complements on a sentence diagram. Every wrong answer is corrected on the\n"
    "spot, a score report ends each lesson, and nothing is stored.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DRILLS_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Reading aloud uses the desktop's speech service, else espeak-ng, both found at run time:
# recommended, never depended on (the drills work without speech).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "speech-dispatcher, espeak-ng")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging_installed_size.cmake)
include(CPack)
