# Writes the page's service worker (cmake -P): the page's files and a version
# derived from their contents, so that any change of a file is a new version.
#   -DPAGE=the page's folder -DTEMPLATE=sw.js.in
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${PAGE} ${PAGE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(contents "")
set(PAGE_FILES "")
foreach(file IN LISTS files)
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
  string(APPEND PAGE_FILES "  '${file}',\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
