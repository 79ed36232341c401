# Writes the page's service worker with its cache named after the hash of the files it keeps, so
# a new build replaces the old cache and an unchanged one keeps it.
file(SHA256 ${PAGE}/index.wasm wasm)
file(SHA256 ${PAGE}/index.data data)
file(SHA256 ${PAGE}/index.js script)
file(SHA256 ${PAGE}/index.html html)
string(SHA256 version "${wasm}${data}${script}${html}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${SOURCE} worker)
string(REPLACE "@BUILD@" ${version} worker "${worker}")
file(WRITE ${PAGE}/sw.js "${worker}")
