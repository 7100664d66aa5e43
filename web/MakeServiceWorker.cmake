# Writes the service worker with the build's version: a digest of the files it caches, so
# the worker (and with it the cache) changes exactly when the build does.
# cmake -DSITE=<build/web/web> -DTEMPLATE=<sw.js.in> -P make_sw.cmake
set(digest "")
foreach(f index.html volleyrun.js volleyrun.wasm volleyrun.data manifest.webmanifest)
  file(MD5 ${SITE}/${f} h)
  string(APPEND digest ${h})
endforeach()
string(MD5 VR_WEB_VERSION "${digest}")
string(SUBSTRING ${VR_WEB_VERSION} 0 12 VR_WEB_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
