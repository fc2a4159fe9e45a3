# Installs the build BUILD into the folder ROOT with the prefix /usr, as a package build stages
# it, in place of what an earlier run left there.
#   cmake -DBUILD=DIR -DROOT=DIR -P installed_tree.cmake
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
file(REMOVE_RECURSE ${ROOT})
run(${CMAKE_COMMAND} -E env DESTDIR=${ROOT} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr)
