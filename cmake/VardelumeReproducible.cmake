# The same source gives the same programs wherever and whenever it is built:
#  - the source and build folders stand as "." wherever the compilers would write them (debug
#    information, __FILE__ in assertions), so the GNU build id, computed over the debug
#    information, no longer depends on the folder either;
#  - the Windows linker leaves the link time out of the executable's header (0).
# The packages' file times and order are packaging/release_files.cmake's part.

# The build folder is listed last: GCC takes the last matching map, and the preset's build folder
# lies inside the source folder.
add_compile_options(
    $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.>
    $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}=.>)

if(WIN32)
    add_link_options(-Wl,--no-insert-timestamp)
endif()
