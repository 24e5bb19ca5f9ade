# FIB_SOURCE_DATE_EPOCH: the release's date for every time a package stores, the date of
# the change log's latest entry as Debian takes it, so that a rebuild later or elsewhere
# gives the same bytes. A new entry configures the tree again.
execute_process(
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/lib/changelog-epoch.sh ${PROJECT_SOURCE_DIR}/packaging/changelog
    OUTPUT_VARIABLE FIB_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/packaging/changelog)
