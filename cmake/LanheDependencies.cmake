find_package(Qt6 REQUIRED COMPONENTS Core Sql Network Widgets PrintSupport Test)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
# minizip through pkg-config would put its include folder ahead of others; the library alone is enough.
find_library(MINIZIP_LIBRARY minizip REQUIRED)
