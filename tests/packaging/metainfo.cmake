# Validates the AppStream metainfo of the installed tree ROOT as software centres read it, together
# with the desktop entry that it names, and checks that it names the release VERSION of DATE.
#   cmake -DROOT=DIR -DMETAINFO=FILE -DVERSION=V -DDATE=YYYY-MM-DD -P metainfo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
run(appstreamcli validate-tree --pedantic --no-net ${ROOT})
file(READ ${METAINFO} metainfo)
string(FIND "${metainfo}" "<release version=\"${VERSION}\" date=\"${DATE}\"/>" release)
if(release EQUAL -1)
  fault("${METAINFO} names no release ${VERSION} of ${DATE}")
endif()
end_check("${METAINFO}: valid, release ${VERSION} of ${DATE}")
