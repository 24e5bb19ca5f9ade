# Read by cpack before it makes each package (CPACK_PROJECT_CONFIG_FILE): every time the
# package stores is the release's date (CPack's DEB and archive generators take it from
# SOURCE_DATE_EPOCH), and the zip's DOS times, which are local times, are taken in UTC.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_FIB_SOURCE_DATE_EPOCH})
set(ENV{TZ} UTC)
