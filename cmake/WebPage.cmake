# Puts the page of the browser build beside the game's files in OUT: the page and its script (told
# the sizes of the game's downloads, for its loading bar), the manifest, and the service worker
# with the version of this build (a hash of every file it keeps), so a new build replaces the
# offline copy and an unchanged one keeps it. The icons are already there (sangar-icons).
file(COPY ${SRC}/index.html ${SRC}/manifest.webmanifest DESTINATION ${OUT})

# The loading bar counts the bytes of the code and the data against their sizes, which a server
# that compresses them does not tell.
file(SIZE ${OUT}/sangar.wasm wasm_size)
file(SIZE ${OUT}/sangar.data data_size)
file(READ ${SRC}/page.js page)
string(REPLACE "/*@SIZES@*/{}" "{wasm: ${wasm_size}, data: ${data_size}}" page "${page}")
file(WRITE ${OUT}/page.js "${page}")

# Every file the offline copy keeps; the service worker lists the same ones.
set(kept index.html page.js sangar.js sangar.wasm sangar.data manifest.webmanifest
    icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
set(parts "")
foreach(f ${kept})
  file(SHA256 ${OUT}/${f} h)
  string(APPEND parts "${f} ${h}\n")
endforeach()
file(READ ${SRC}/sw.js sw)
string(SHA256 version "${parts}${sw}")
string(SUBSTRING ${version} 0 16 version)
string(REPLACE "@VERSION@" ${version} sw "${sw}")
file(WRITE ${OUT}/sw.js "${sw}")
